#pragma once
// A data asset: a JSON document from content/assets/<name>.json, for configuration that
// is edited outside the running game and read by name ("AdEditor").

#include "engine/core/fields.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace eng {

class DataAsset final : public Asset {
public:
    static constexpr const char* kTypeName = "DataAsset";

    explicit DataAsset(nlohmann::json data) : data_(std::move(data)) {}
    /// The whole document as read from the file.
    const nlohmann::json& data() const { return data_; }

private:
    nlohmann::json data_;
};

}  // namespace eng
