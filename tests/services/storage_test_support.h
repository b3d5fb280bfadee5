/*
 * Lets a storage test play the back end and read back what happened as text. The adapter counts
 * the calls it gets, copies the bytes it is asked to save and answers as its reply fields say. The
 * journal subscribes to the events of adapters and managers and turns each into one string. Set a
 * reply before making the request, since the answer is given inside that call. The subscribed
 * handlers hold a raw pointer to the journal, so it must outlive whatever can still raise those
 * events.
 */
#pragma once
// A storage back end driven by the test, data types, and a journal of the storage events.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/json.h"
#include "services/storage/storage_adapter.h"
#include "services/storage/storage_manager.h"

namespace storage_test {

struct Progress {
    int level = 0;
    std::string name;
};
ENGINE_JSON_FIELDS(Progress, level, name)

struct Other {
    int points = 0;
};
ENGINE_JSON_FIELDS(Other, points)

// Answers as told: at once inside the call, or never (the test answers later through the
// public Notify calls).
class ScriptedStorageAdapter
    : public engine::ComponentOf<ScriptedStorageAdapter, TesselEntity::StorageAdapter> {
  public:
    enum class Reply { Hold, Success, Empty, Fail, Throw };

    Reply loadReply = Reply::Hold;
    Reply saveReply = Reply::Hold;
    TesselEntity::Bytes loadBytes;  // what a successful load hands over, in storage form
    // Read again at each Timeout() call, so a test may change it between requests.
    float timeout = 2.0f;

    int initializeCalls = 0;
    int loadCalls = 0;
    int ownGuiLoadCalls = 0;
    std::vector<TesselEntity::Bytes> saved;  // the bytes of every save call, plain or own screens
    // Saves of both kinds land in saved, so plain saves are saved.size() minus this: three entries
    // with one own-screen save means two plain ones.
    int ownGuiSaveCalls = 0;

    bool HasOwnGUI() const override { return true; }
    // Derived from the counter: true from the first Initialize on, while a repeated call shows up
    // as a count of 2.
    bool IsInitialized() const override { return initializeCalls > 0; }
    void Initialize() override { ++initializeCalls; }

    using StorageAdapter::NotifyLoadEmpty;
    using StorageAdapter::NotifyLoadFail;
    using StorageAdapter::NotifyLoadSuccess;
    using StorageAdapter::NotifySaveFail;
    using StorageAdapter::NotifySaveSuccess;

  protected:
    float Timeout() const override { return timeout; }
    void LoadData() override {
        // Counted before answering, so a call whose reply throws is still recorded.
        ++loadCalls;
        AnswerLoad();
    }
    void LoadDataWithOwnGUI() override {
        ++ownGuiLoadCalls;
        AnswerLoad();
    }
    void SaveData(TesselEntity::Bytes& data) override {
        // Copies the bytes first, so they stay on record even if the answer throws.
        saved.push_back(data);
        AnswerSave();
    }
    void SaveDataWithOwnGUI(TesselEntity::Bytes& data) override {
        ++ownGuiSaveCalls;
        saved.push_back(data);
        AnswerSave();
    }

  private:
    void AnswerLoad() {
        switch (loadReply) {
            case Reply::Hold:
                break;
            case Reply::Success:
                NotifyLoadSuccess(loadBytes);
                break;
            case Reply::Empty:
                NotifyLoadEmpty();
                break;
            case Reply::Fail:
                NotifyLoadFail("disk on fire");
                break;
            case Reply::Throw:
                // Leaves through the caller of LoadData without any notification having been sent.
                throw std::runtime_error("back end down");
        }
    }
    void AnswerSave() {
        switch (saveReply) {
            case Reply::Hold:
                break;
            case Reply::Success:
                NotifySaveSuccess();
                break;
            case Reply::Fail:
                NotifySaveFail("disk full");
                break;
            // Empty is an outcome of loads; for a save it sends nothing, just like Hold.
            case Reply::Empty:
                break;
            case Reply::Throw:
                throw std::runtime_error("back end down");
        }
    }
};

// The empty check must come first, because the last line dereferences Type(). Level 3 with name
// Ann reads Progress{3,Ann}, and the quotes around strings keep an empty one visible as ''.
inline std::string Describe(const TesselEntity::StorageObject& object) {
    if (!object) return "none";
    if (auto text = object.As<std::string>()) return "'" + *text + "'";
    if (auto p = object.As<Progress>())
        return "Progress{" + std::to_string(p->level) + "," + p->name + "}";
    if (auto o = object.As<Other>()) return "Other{" + std::to_string(o->points) + "}";
    // Other types show their name alone, so two different values of such a type read the same.
    return object.Type()->Name();
}

inline const char* ResultName(TesselEntity::StorageAdapterRequestResult result) {
    switch (result) {
        case TesselEntity::StorageAdapterRequestResult::Success:
            return "Success";
        case TesselEntity::StorageAdapterRequestResult::Fail:
            return "Fail";
        case TesselEntity::StorageAdapterRequestResult::Empty:
            return "Empty";
    }
    return "?";
}

// Every storage event of the adapters and managers it watches, as text, in the order raised.
class EventJournal {
  public:
    // The prefix is captured by value because it may be a temporary, and it tells several watched
    // adapters apart in one journal.
    void Watch(TesselEntity::StorageAdapter& a, const std::string& prefix = {}) {
        a.OnLoadEmpty.Add([this, prefix] { lines.push_back(prefix + "OnLoadEmpty"); });
        a.OnLoadFail.Add(
            [this, prefix](std::string m) { lines.push_back(prefix + "OnLoadFail('" + m + "')"); });
        a.OnLoadSuccess.Add([this, prefix](TesselEntity::StorageObject o) {
            lines.push_back(prefix + "OnLoadSuccess(" + Describe(o) + ")");
        });
        a.OnSaveFail.Add(
            [this, prefix](std::string m) { lines.push_back(prefix + "OnSaveFail('" + m + "')"); });
        a.OnSaveSuccess.Add([this, prefix] { lines.push_back(prefix + "OnSaveSuccess"); });
        WatchResults(a.OnLoad, a.OnSave, prefix, &a);
    }
    // No sender is expected here, so the handler skips that check for managers.
    void Watch(TesselEntity::StorageManager& m, const std::string& prefix = "manager.") {
        WatchResults(m.OnLoad, m.OnSave, prefix, nullptr);
    }
    std::vector<std::string> Take() {
        auto out = std::move(lines);
        // A moved-from vector has unspecified contents; clearing it makes the next Take return
        // just the events raised since this one.
        lines.clear();
        return out;
    }
    std::vector<std::string> lines;

  private:
    void WatchResults(TesselEntity::StorageResultEvent& onLoad,
                      TesselEntity::StorageResultEvent& onSave, const std::string& prefix,
                      TesselEntity::IStorageAdapter* expectedSender) {
        // The outer lambda binds the event name and returns the real handler. That handler
        // outlives this function, so everything is captured by value; a loaded string abc gives
        // manager.OnLoad(Success,'abc').
        auto record = [this, prefix, expectedSender](const char* name) {
            return [this, prefix, expectedSender, name](TesselEntity::IStorageAdapter* sender,
                                                        TesselEntity::StorageAdapterRequestResult r,
                                                        TesselEntity::StorageObject o) {
                if (expectedSender) {
                    EXPECT_EQ(sender, expectedSender);
                }
                lines.push_back(prefix + name + "(" + ResultName(r) + "," + Describe(o) + ")");
            };
        };
        onLoad.Add(record("OnLoad"));
        onSave.Add(record("OnSave"));
    }
};

}  // namespace storage_test
