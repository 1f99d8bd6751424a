#include "game/objects/text_type_writter.h"

#include "engine/core/time.h"

#include <utf8cpp/utf8.h>

namespace {

bool isLeadSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

std::u16string toUnits(const std::string& utf8) { return utf8::utf8to16(utf8::replace_invalid(utf8)); }

/// The revealed units as UTF-8 for the label. The first half of a surrogate pair cannot be
/// shown alone, so it waits for its second half.
std::string toLabelText(const std::u16string& units) {
    size_t shown = units.size();
    if (shown > 0 && isLeadSurrogate(units[shown - 1])) --shown;
    return utf8::utf16to8(units.substr(0, shown));
}

}  // namespace

void TextTypeWritter::Awake() { m_label = getComponent<eng::Text>(); }

void TextTypeWritter::Start() {
    m_partialText.clear();
    m_cumulativeDeltaTime = 0.0f;
}

void TextTypeWritter::Update() {
    m_cumulativeDeltaTime += eng::Time::deltaTime();
    const std::u16string text = toUnits(m_text);
    while (m_cumulativeDeltaTime >= m_characterInterval && m_partialText.size() < text.size()) {
        m_partialText.push_back(text[m_partialText.size()]);
        m_cumulativeDeltaTime -= m_characterInterval;
    }
    m_label->setText(toLabelText(m_partialText));
}

void TextTypeWritter::reflect(eng::Fields& f) {
    f.field("m_text", m_text);
    f.field("m_characterInterval", m_characterInterval);
}
