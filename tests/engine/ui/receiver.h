#pragma once
// A component with one bindable operation of each argument kind, recording its calls, and a
// fixture that captures the log.

#include "engine/core/core.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng::testing {

class Receiver : public Component {
    ENG_COMPONENT(Receiver)
public:
    std::vector<std::string> calls;

    void Pause() { calls.push_back("Pause"); }
    void Select(const std::string& value) { calls.push_back("Select " + value); }
    void SetVolume(float v) { calls.push_back(fmt::format("SetVolume {}", v)); }
    void Broken() {
        calls.push_back("Broken");
        Ref<GameObject> missing;
        missing->setActive(false);  // raises NullReference
    }

    void reflect(Fields& f) override {
        f.op("Pause", &Receiver::Pause);
        f.op("Select", &Receiver::Select);
        f.op("SetVolume", &Receiver::SetVolume);
        f.op("Broken", &Receiver::Broken);
    }
};

/// An engine with a log sink attached for the test's duration.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Log::addSink(log); }
    void TearDown() override { Log::removeSink(log); }

    /// True when a logged line contains every one of `parts`.
    bool logged(std::initializer_list<std::string> parts) const {
        for (const auto& line : log->lines()) {
            bool all = true;
            for (const auto& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    std::shared_ptr<MemoryLogSink> log = std::make_shared<MemoryLogSink>();
    Engine engine;
};

}  // namespace eng::testing
