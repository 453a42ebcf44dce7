// Runtime helpers that SDL2's browser audio calls by name; emscripten's SDL port would pull them
// in, a library built from source has to ask for them.
mergeInto(LibraryManager.library, {
  ft_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  ft_audio_helpers: function () {}
});
