#pragma once
// Reveals a text one character at a time on the text label of its own object, one every
// `m_characterInterval` seconds of game time. A long frame reveals several at once and
// the time left over carries on; from the first frame on the label shows only what has
// been revealed. A character is one 16-bit unit of the text in UTF-16.

#include "engine/core/component.h"
#include "engine/ui/ui.h"

#include <string>

class TextTypeWritter : public eng::Component {
    ENG_COMPONENT(TextTypeWritter)
public:
    /// The whole text to reveal (UTF-8 in the scene).
    std::string m_text;
    /// Seconds of game time per character; 0 or less shows the whole text in one frame.
    float m_characterInterval = 0.0f;

    /// What has been revealed so far, and the game time gathered towards the next character.
    const std::u16string& partialText() const { return m_partialText; }
    float cumulativeDeltaTime() const { return m_cumulativeDeltaTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void reflect(eng::Fields& f) override;

private:
    std::u16string m_partialText;
    float m_cumulativeDeltaTime = 0.0f;
    eng::Ref<eng::Text> m_label;
};
