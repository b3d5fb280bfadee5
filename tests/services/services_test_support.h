#pragma once
// Shared by the service framework's tests: a fresh process-wide state per test (service unit,
// device, preference store), a private data folder, a log capture and a world to build scenes in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "services/tessel_unit.h"
#include "support/temp_dir.h"

namespace services_test {

using TempDir = test_support::TempDir;

inline constexpr const char* kDeviceA =
    "3f9a0c2e5b7d41f8a6c3e0b9d2f74a1c5e8b0d3f6a9c2e5b8d1f4a7c0e3b6d9f";
inline constexpr const char* kDeviceB =
    "a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90";

class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() {
        TesselEntity::TesselUnit::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        engine::Device::ResetForTests();
        engine::Device::SetDataDirectory(data.path());
        engine::Device::SetUniqueIdentifierForTests(kDeviceA);
    }
    ~ServicesTest() override {
        worldPtr
            .reset();  // its shutdown destroys the registered unit while the capture still lives
        TesselEntity::TesselUnit::ResetForTests();
        engine::PlayerPrefs::ResetForTests();
        engine::Device::ResetForTests();
    }

    engine::World& world() { return *worldPtr; }
    // Info lines written since the last call.
    std::vector<std::string> TakeInfo() {
        auto lines = log.Texts(engine::LogLevel::Info);
        log.Clear();
        return lines;
    }
    // Frames until at least the given game time has passed.
    void AdvanceGameSeconds(double seconds) {
        double until = worldPtr->time().time() + seconds;
        while (worldPtr->time().time() < until) worldPtr->Step();
    }

    TempDir data;
    engine::Log::Capture log;
    std::unique_ptr<engine::World> worldPtr = std::make_unique<engine::World>();
};

}  // namespace services_test
