#include "engine/platform/save_tally.h"

#include <cstring>
#include <mutex>

#include "engine/platform/io_exception.h"

namespace engine {
namespace {

struct Tally {
    std::mutex mutex;
    int succeeded = 0;
    int failed = 0;
    std::string lastFailure;
};

Tally& TheTally() {
    static Tally* tally = new Tally();
    return *tally;
}

}  // namespace

void SaveTally::Succeeded() {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    ++t.succeeded;
}

void SaveTally::Failed(std::string_view reason) {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    ++t.failed;
    t.lastFailure = std::string(reason);
}

std::string SaveTally::ReasonOf(const std::exception& error) {
    if (const auto* io = dynamic_cast<const IOException*>(&error); io && io->ErrorNumber() != 0)
        return std::string(std::strerror(io->ErrorNumber())) + ": '" + io->Path() + "'";
    if (const auto* own = dynamic_cast<const Exception*>(&error)) return own->Message();
    return error.what();
}

void SaveTally::Failed(const std::exception& error) {
    Failed(ReasonOf(error));
}

int SaveTally::SucceededCount() {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    return t.succeeded;
}

int SaveTally::FailedCount() {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    return t.failed;
}

std::string SaveTally::LastFailure() {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    return t.lastFailure;
}

bool SaveTally::AllFailed() {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    return t.failed > 0 && t.succeeded == 0;
}

void SaveTally::ResetForTests() {
    Tally& t = TheTally();
    std::lock_guard lock(t.mutex);
    t.succeeded = 0;
    t.failed = 0;
    t.lastFailure.clear();
}

}  // namespace engine
