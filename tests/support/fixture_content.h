#pragma once
// For test fixtures that read content from a folder of tests/fixtures: the content root points
// there, the asset library starts and ends empty, and a memory log collects the lines the test
// reads. Undone when the fixture ends, after its own members are gone.

#include "engine/core/log.h"
#include "engine/data/data.h"

#include <memory>
#include <string>

namespace testsupport {

class FixtureContent {
public:
    explicit FixtureContent(const std::string& folder) {
        eng::ContentRoot::set(std::string(TRUCK_TEST_FIXTURES) + "/" + folder);
        eng::AssetLibrary::instance().clear();
        eng::Log::addSink(log);
    }
    ~FixtureContent() {
        eng::Log::removeSink(log);
        eng::AssetLibrary::instance().clear();
        eng::ContentRoot::reset();
    }
    FixtureContent(const FixtureContent&) = delete;
    FixtureContent& operator=(const FixtureContent&) = delete;

    std::shared_ptr<eng::MemoryLogSink> log = std::make_shared<eng::MemoryLogSink>();
};

}  // namespace testsupport
