// Compiled into each program built against the installed package: it tells the
// library where the package put its resources, found from the package's own
// place when the program was configured, so the package can move as a whole.
extern "C" const char* plexora_default_resources_folder() {
    return PLEXORA_UI_INSTALLED_RESOURCES;
}
