#include <windows.h>

#include "GlyphardUpdater/GlyphardUpdaterApp.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    glyphard::updater::CGlyphardUpdaterApp app;
    return app.InitInstance();
}
