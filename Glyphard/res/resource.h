// Resource identifiers of Glyphard.exe.
#pragma once

#define IDD_GLYPHARD_DIALOG 102
#define IDI_GLYPHARD 199

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
