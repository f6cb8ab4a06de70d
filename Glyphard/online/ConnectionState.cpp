#include "ConnectionState.h"

#include <windows.h>
#include <wininet.h>

namespace glyphard::online {

std::atomic<bool> ServerUnreachable{false};

unsigned GetConnectionState() {
    DWORD flags = 0;
    unsigned state = InternetGetConnectedState(&flags, 0) ? kConnectionOnline : kConnectionNone;
    if (ServerUnreachable.load()) state |= kServerUnreachableBit;
    return state;
}

}  // namespace glyphard::online
