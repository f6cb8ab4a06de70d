#include "GlyphardUpdater/DownloadCallback.h"

#include "GlyphardUpdater/UpdateCancel.h"

namespace glyphard::updater {

bool DownloadCallback::Step(ULONG received, ULONG total) {
    if (UpdateCancelled.load()) return false;
    if (received > listedSize_ || total > listedSize_) {
        tooLarge_ = true;
        return false;
    }
    view_.ShowProgress(progress_.OnProgress(received, total));
    return true;
}

}  // namespace glyphard::updater
