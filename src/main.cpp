/*
 * Runs the application object and returns its result as exit code.
 */
#include "windows/Tarnik.h"

int main(int argc, char** argv) {
    CTarnikApp app;
    return app.Run(argc, argv);
}
