# Runs `overdrive --dump-fields` and compares it with the checked-in copy.
execute_process(COMMAND ${BIN} --dump-fields OUTPUT_VARIABLE got RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--dump-fields exited with ${status}")
endif()
file(READ ${EXPECTED} want)
if(NOT got STREQUAL want)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/fields.got.txt "${got}")
  message(FATAL_ERROR "The registered fields changed. If that was meant, update tests/app/fields.txt:\n"
                      "  overdrive --dump-fields > tests/app/fields.txt\n"
                      "Now: ${CMAKE_CURRENT_BINARY_DIR}/fields.got.txt")
endif()
