// Memory that the system's video, audio and font libraries keep until the process ends is theirs, not the engine's;
// the leak checker is told to look past it.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n"
           "leak:libasound\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:swrast_dri\n"
           "leak:kms_swrast_dri\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libglapi\n"
           "leak:libdbus\n"
           "leak:libpulse\n";
}
