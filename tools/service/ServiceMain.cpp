// glyphard-service: a local stand-in for the online font service, for tests and the
// demonstration run. Listens on 127.0.0.1 only.
//   glyphard-service --port N --data DIR     (port 0 picks a free port)
// The first line printed is "listening http://127.0.0.1:PORT"; then one line per request.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/service/ServiceRoutes.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: glyphard-service --port N --data DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = -1;
    std::string data;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--port") {
            char* end = nullptr;
            const long value = std::strtol(argv[i + 1], &end, 10);
            if (end == argv[i + 1] || *end != '\0' || value < 0 || value > 65535) return Usage();
            port = static_cast<int>(value);
        } else if (option == "--data") {
            data = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (port < 0 || data.empty() || argc % 2 == 0) return Usage();
    return RunService(port, data);
}
