#include "ConnectionState.h"

#include <windows.h>
#include <wininet.h>

std::atomic<bool> ServerUnreachable{false};

unsigned GetConnectionState() {
    DWORD flags = 0;
    unsigned state = InternetGetConnectedState(&flags, 0) ? kConnectionOnline : kConnectionNone;
    if (ServerUnreachable.load()) state |= kServerUnreachableBit;
    return state;
}
