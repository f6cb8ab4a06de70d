#include "Glyphard/process/AppState.h"

namespace glyphard {

AppState& TheAppState() {
    static AppState state;
    return state;
}

}  // namespace glyphard
