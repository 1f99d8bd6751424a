#include "game/level/timer_test.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/level/game_play.h"
#include "game/state/hand_over.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double kFailWait = 2.1;

// Limits of levels 1 to 15, in seconds, as label texts; levels 16 to 20 repeat 11 to 15.
constexpr std::array<const char*, 15> kLimits = {"200", "300", "320", "340", "370", "380", "390", "400",
                                                 "410", "420", "170", "160", "150", "185", "180"};

// A decimal integer with optional surrounding blanks and sign, as labels hold it; any
// other text does not parse.
std::optional<int> parseWhole(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    if (*first == '+') ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> TimerTest::limitText(int level) {
    if (level >= 1 && level <= 15) return kLimits[static_cast<size_t>(level - 1)];
    if (level >= 16 && level <= 20) return kLimits[static_cast<size_t>(level - 6)];
    return std::nullopt;
}

std::string TimerTest::twoDigits(float wholeValue) {
    const long long n = static_cast<long long>(wholeValue);
    const std::string digits = fmt::format("{:02}", n < 0 ? -n : n);
    return n < 0 ? "-" + digits : digits;
}

void TimerTest::LevelsTimer() {
    if (auto limit = limitText(HandOver::levelNo)) levelTime->setText(*limit);
}

void TimerTest::Start() {
    LevelsTimer();
    str = levelTime->text();
    const std::optional<int> limit = parseWhole(str);
    // A label that holds no whole number ends the start routine here: the countdown then
    // never fires, as `isTimer` stays false.
    if (!limit) throw eng::EngineError("TimerTest: the limit '" + str + "' is not a whole number");
    remaining_ = static_cast<eng::Ticks>(*limit) * eng::kTicksPerSecond;
    timer = static_cast<float>(*limit);
    isTimer = true;
    // fmt rather than " " + to_string: GCC 12 at -O3 warns falsely about the concatenation.
    levelNo->setText(fmt::format(" {}", HandOver::levelNo));
}

void TimerTest::Update() {
    // The countdown holds while the pause panel shows and stops once the level is completed.
    const GamePlay* gamePlay = GamePlay::Instance.get();
    if (!gamePlay || !gamePlay->holdsLevelClock()) remaining_ -= eng::Engine::current().deltaTicks();
    timer = static_cast<float>(eng::ticksToSeconds(remaining_));
    timerMinuts = std::floor(timer / 60.0f);
    timerSeconds = std::floor(std::fmod(timer, 60.0f));
    levelTime->setText(twoDigits(timerMinuts) + ":" + twoDigits(timerSeconds));
    if (timer <= 0.0f && isTimer) {
        isTimer = false;
        startSequence(loadFail());
    }
}

eng::Sequence TimerTest::loadFail() {
    GamePlay* gamePlay = GamePlay::Instance.get();
    // A level that has already ended is not failed again; its time scale stays as it is
    // (the failure would not set it back from 0).
    if (gamePlay && gamePlay->outcome() != GamePlay::Outcome::Playing) co_return;
    eng::Time::setTimeScale(0.0f);
    if (!gamePlay) {
        // Without a flow controller nothing would ever set the time scale back: the game
        // would stand still for good.
        eng::Time::setTimeScale(1.0f);
        throw eng::NullReference("GamePlay.Instance is missing or destroyed");
    }
    gamePlay->LevelFail(GamePlay::FailCause::TimeUp);
    co_await eng::waitSeconds(kFailWait);
}

void TimerTest::reflect(eng::Fields& f) {
    f.field("levelTime", levelTime);
    f.field("levelNo", levelNo);
    f.field("timer", timer);
    f.field("timerMinuts", timerMinuts);
    f.field("timerSeconds", timerSeconds);
    f.op("LevelsTimer", &TimerTest::LevelsTimer);
}
