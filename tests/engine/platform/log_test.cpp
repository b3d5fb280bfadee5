#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <thread>

using engine::Log;
using engine::LogLevel;

// Sets the threshold for one test and puts back the one before.
class ThresholdFor {
  public:
    explicit ThresholdFor(LogLevel lowest) : before_(Log::Threshold()) {
        Log::SetThreshold(lowest);
    }
    ~ThresholdFor() { Log::SetThreshold(before_); }

  private:
    LogLevel before_;
};

TEST(Log, WritesOneLinePerCallWithItsLevel) {
    ThresholdFor all(LogLevel::Info);
    testing::internal::CaptureStderr();
    {
        Log::Capture loud(/*silence=*/false);
        Log::Info("TesselEntity.StandaloneEncryptedStorageAdapter: Save success.");
        Log::Warning("careful");
        Log::Error("broken");
        EXPECT_EQ(
            loud.Lines(),
            (std::vector<Log::Line>{
                {LogLevel::Info, "TesselEntity.StandaloneEncryptedStorageAdapter: Save success."},
                {LogLevel::Warning, "careful"},
                {LogLevel::Error, "broken"}}));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Info] TesselEntity.StandaloneEncryptedStorageAdapter: Save success.\n"
              "[Warning] careful\n[Error] broken\n");
}

// Lines below the threshold stay off stderr (warnings and errors by default), but every capture
// still records them.
TEST(Log, ThresholdKeepsLowerLevelsOffStderr) {
    EXPECT_EQ(Log::Threshold(), LogLevel::Warning);
    struct Case {
        LogLevel threshold;
        const char* stderrText;
    };
    for (const Case& c : {Case{LogLevel::Info, "[Info] i\n[Warning] w\n[Error] e\n"},
                          Case{LogLevel::Warning, "[Warning] w\n[Error] e\n"},
                          Case{LogLevel::Error, "[Error] e\n"}}) {
        ThresholdFor threshold(c.threshold);
        testing::internal::CaptureStderr();
        Log::Capture loud(/*silence=*/false);
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText)
            << LogLevelName(c.threshold);
        EXPECT_EQ(loud.Texts(), (std::vector<std::string>{"i", "w", "e"}));
    }
}

TEST(Log, CaptureSilencesStderrAndNestsAndFilters) {
    testing::internal::CaptureStderr();
    {
        Log::Capture outer;
        Log::Info("first");
        {
            Log::Capture inner;
            Log::Warning("second");
            EXPECT_EQ(inner.Texts(), std::vector<std::string>{"second"});
        }
        Log::Info("third");
        EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"first", "second", "third"}));
        EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"first", "third"}));
        EXPECT_TRUE(outer.Contains(LogLevel::Warning, "seco"));
        EXPECT_FALSE(outer.Contains(LogLevel::Info, "second"));
        outer.Clear();
        EXPECT_EQ(outer.Count(), 0u);
    }
    Log::Warning("after");  // no capture any more: reaches stderr
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Warning] after\n");
}

TEST(Log, LinesFromManyThreadsStayWhole) {
    Log::Capture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) Log::Info("thread " + std::to_string(t) + " line");
        });
    for (auto& thread : threads) thread.join();
    auto texts = capture.Texts();
    // 8 threads with 200 lines each. The joins must come first, or the count could be taken while
    // lines still arrive.
    ASSERT_EQ(texts.size(), 1600u);
    for (const auto& text : texts) {
        // With start 0, rfind can match at index 0 only, so this is a prefix test.
        ASSERT_EQ(text.rfind("thread ", 0), 0u);
        ASSERT_EQ(text.substr(text.size() - 5), " line");
    }
}
