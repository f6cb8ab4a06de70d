#include <windows.h>

#include "Glyphard/mainwindow/GlyphardApp.h"

namespace {
glyphard::CGlyphardApp theApp;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    theApp.InitInstance();
    return 0;
}
