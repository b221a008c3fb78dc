# Runs one scenario twice on the Test Track and wants the printed vehicle positions equal, text
# for text: numbers are printed in their shortest exact form, so equal text is equal bits.
foreach(i 1 2)
  execute_process(COMMAND ${RUN} ${BIN} ${SCENARIO} --scene "Test Track"
                  OUTPUT_VARIABLE out${i} ERROR_VARIABLE err${i} RESULT_VARIABLE rc${i})
  if(NOT rc${i} EQUAL 0)
    message(FATAL_ERROR "run ${i} exited with ${rc${i}}:\n${out${i}}${err${i}}")
  endif()
  string(REGEX MATCH "VehicleCamera\\.target=[^\n]*" at${i} "${out${i}}")
endforeach()
if(at1 STREQUAL "")
  message(FATAL_ERROR "no position printed:\n${out1}")
endif()
if(NOT at1 STREQUAL at2)
  message(FATAL_ERROR "the runs ended apart:\n  ${at1}\n  ${at2}")
endif()
message(STATUS "both runs ended at ${at1}")
