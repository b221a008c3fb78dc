// Functions of the page's runtime that SDL's own code calls but that nothing asks the linker
// for: the audio context's resume on the first touch or key, and dynCall for its callbacks.
mergeInto(LibraryManager.library, {
  od_page_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  od_page_runtime: function() {},
});
