/*
 * Turns the course JSON into a list of Course values and stops at the first problem with a
 * CourseFileError that names the file and the field. readCourses loads and parses the text, then
 * passes the document to parseCourses, which has one Reader convert the entries in order. The
 * Reader's methods hand down a growing path such as "levels[2].approach", so an error deep in an
 * entry still says where it is. Pieces are checked against the route, so an entry's objects are
 * read after its approach and haul.
 */
#include "tools/levelgen/course_file.h"

#include <fmt/format.h>

#include <fstream>
#include <initializer_list>
#include <sstream>

namespace levelgen {

using json = nlohmann::json;

namespace {

/// Where in the file a value sits, for error messages ("levels[2].approach").
class Reader {
public:
    explicit Reader(std::string label) : label_(std::move(label)) {}

    // Must not return: callers test a value, call this on failure, and then use the value without
    // an else branch.
    [[noreturn]] void fail(const std::string& where, const std::string& why) const {
        throw CourseFileError(fmt::format("{}: {}: {}", label_, where, why));
    }

    static std::string shown(const json& v) {
        std::string s = v.dump();
        // Keeps messages short: a value of more than 40 characters is cut to 37 and three dots, 40
        // in all.
        return s.size() > 40 ? s.substr(0, 37) + "..." : s;
    }

    // Refuses unknown fields so that a misspelt optional one, such as "hual", is reported instead
    // of silently leaving its default. Callers make sure first that `obj` is an object.
    void onlyKeys(const json& obj, const std::string& where, std::initializer_list<const char*> known) const {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) fail(where, fmt::format("unknown field `{}`", it.key()));
        }
    }

    glm::vec2 point(const json& v, const std::string& where) const {
        // The order matters: the type and size are tested before v[0] and v[1] are touched, since
        // indexing a const array past its end is undefined.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail(where, "expects [x, z] in metres, got " + shown(v));
        // The second number is z on the ground although glm calls it y: [12, -30] means x = 12, z
        // = -30.
        return {v[0].get<float>(), v[1].get<float>()};
    }

    std::vector<glm::vec2> points(const json& v, const std::string& where, size_t minimum) const {
        if (!v.is_array()) fail(where, "expects a list of [x, z] points, got " + shown(v));
        if (v.size() < minimum)
            fail(where, fmt::format("needs at least {} points, got {}", minimum, v.size()));
        std::vector<glm::vec2> out;
        // Adds the index to the path, so a bad second point of the third level is reported as
        // "levels[2].approach[1]".
        for (size_t i = 0; i < v.size(); ++i) out.push_back(point(v[i], fmt::format("{}[{}]", where, i)));
        return out;
    }

    double number(const json& v, const std::string& where) const {
        if (!v.is_number()) fail(where, "expects a number, got " + shown(v));
        return v.get<double>();
    }

    const json& object(const json& v, const std::string& where) const {
        if (!v.is_object()) fail(where, "expects an object {...}, got " + shown(v));
        return v;
    }

    Course course(const json& entry, const std::string& where, int expectedLevel) const {
        object(entry, where);
        onlyKeys(entry, where,
                 {"level", "approach", "bay", "haul", "thunderZone", "runZone", "traffic", "objects"});
        Course c;
        const auto level = entry.find("level");
        if (level == entry.end()) fail(where, "missing field `level`");
        // Tests for an integer before converting, so 1.0 and "1" are both refused for level 1.
        if (!level->is_number_integer() || level->get<int>() != expectedLevel)
            fail(where + ".level", fmt::format("expects {} (levels are listed in order from 1), got {}",
                                               expectedLevel, shown(*level)));
        c.level = expectedLevel;
        const auto approach = entry.find("approach");
        if (approach == entry.end()) fail(where, "missing field `approach`");
        // Two points give the route at least one leg even when there is no haul; the finish and
        // the pieces are measured against it.
        c.approach = points(*approach, where + ".approach", 2);
        if (const auto bay = entry.find("bay"); bay != entry.end()) {
            object(*bay, where + ".bay");
            onlyKeys(*bay, where + ".bay", {"yaw"});
            // The presence of the field is what counts: an empty object {} makes a bay with
            // heading 0.
            c.hasBay = true;
            if (const auto yaw = bay->find("yaw"); yaw != bay->end())
                c.bayYaw = static_cast<float>(number(*yaw, where + ".bay.yaw"));
        }
        if (const auto haul = entry.find("haul"); haul != entry.end())
            c.haul = points(*haul, where + ".haul", 0);
        if (const auto z = entry.find("thunderZone"); z != entry.end())
            c.thunderZone = point(*z, where + ".thunderZone");
        if (const auto z = entry.find("runZone"); z != entry.end()) c.runZone = point(*z, where + ".runZone");
        if (const auto t = entry.find("traffic"); t != entry.end()) {
            const std::string at = where + ".traffic";
            object(*t, at);
            onlyKeys(*t, at, {"from", "to", "seconds"});
            TrafficRun run;
            // Both ends are checked before they are indexed, because operator[] on a const object
            // requires the key to exist. `seconds` may be left out and then stays at 10.
            for (const char* key : {"from", "to"})
                if (!t->contains(key)) fail(at, fmt::format("missing field `{}`", key));
            run.from = point((*t)["from"], at + ".from");
            run.to = point((*t)["to"], at + ".to");
            if (t->contains("seconds")) run.seconds = number((*t)["seconds"], at + ".seconds");
            if (run.seconds <= 0.0) fail(at + ".seconds", "must be more than 0");
            c.traffic = run;
        }
        // Comes last because objects() builds the route from `c`; read earlier, pieces along the
        // haul would be measured against an incomplete route.
        if (const auto o = entry.find("objects"); o != entry.end())
            c.objects = objects(*o, where + ".objects", c);
        return c;
    }

    LevelObjectsPlan objects(const json& o, const std::string& where, const Course& c) const {
        object(o, where);
        onlyKeys(o, where,
                 {"finish", "water", "crash", "spikes", "coins", "barriers", "gates", "fans", "conveyors",
                  "signs", "briefing", "briefingTwo"});
        LevelObjectsPlan plan;
        const auto route = routeOf(c);
        if (const auto f = o.find("finish"); f != o.end()) {
            const double metres = number(*f, where + ".finish");
            // The finish may lie at most half the route from its end: a 200 m route accepts 12 to
            // 100. On a route shorter than 24 m no value fits, so `finish` has to be left out.
            if (metres < 12.0 || metres > courseLength(c) * 0.5)
                fail(where + ".finish",
                     fmt::format("expects metres before the end of the route, 12 to {:.0f}, got {}",
                                 courseLength(c) * 0.5, shown(*f)));
            plan.finish = static_cast<float>(metres);
        }
        // Pieces on the road must stand on it; pieces that end the level (water, crash blocks)
        // and scenery stand clear of it.
        auto onRoad = [&](const char* key, std::vector<glm::vec2>& out) {
            // A missing key leaves the list empty, and an empty list in the file is accepted too.
            if (const auto v = o.find(key); v != o.end()) {
                out = points(*v, where + "." + key, 0);
                // On a leg along x = 0, a piece at x = 0.8 passes and one at x = 1.5 is refused.
                for (size_t i = 0; i < out.size(); ++i)
                    if (nearestLeg(route, out[i]).distance > 1.0f)
                        fail(fmt::format("{}.{}[{}]", where, key, i),
                             "must lie on the route (within 1 m of a leg)");
            }
        };
        auto besideRoad = [&](const char* key, std::vector<glm::vec2>& out, float clearance) {
            if (const auto v = o.find(key); v != o.end()) {
                out = points(*v, where + "." + key, 0);
                // The distance is to the nearest leg of the whole route, so a piece clear of one
                // leg can still fail because of another. Standing at exactly the clearance passes:
                // water 16 m away is accepted, 15.9 m is not.
                for (size_t i = 0; i < out.size(); ++i)
                    if (nearestLeg(route, out[i]).distance < clearance)
                        fail(fmt::format("{}.{}[{}]", where, key, i),
                             fmt::format("must stand at least {:.0f} m from the route", clearance));
            }
        };
        onRoad("spikes", plan.spikes);
        onRoad("coins", plan.coins);
        onRoad("barriers", plan.barriers);
        onRoad("gates", plan.gates);
        besideRoad("water", plan.water, kWaterClearance);
        besideRoad("crash", plan.crash, kCrashClearance);
        besideRoad("fans", plan.fans, kSceneryClearance);
        besideRoad("conveyors", plan.conveyors, kSceneryClearance);
        besideRoad("signs", plan.signs, kSignClearance);
        if (const auto b = o.find("briefing"); b != o.end()) {
            if (!b->is_string()) fail(where + ".briefing", "expects a text, got " + shown(*b));
            plan.briefing = b->get<std::string>();
        }
        if (const auto b = o.find("briefingTwo"); b != o.end()) {
            if (!b->is_string()) fail(where + ".briefingTwo", "expects a text, got " + shown(*b));
            plan.briefingTwo = b->get<std::string>();
        }
        return plan;
    }

private:
    std::string label_;
};

}  // namespace

std::vector<Course> parseCourses(const json& doc, const std::string& label) {
    const Reader read(label);
    if (!doc.is_object())
        read.fail("top level", "expects an object {\"levels\": [...]}, got " + Reader::shown(doc));
    read.onlyKeys(doc, "top level", {"levels"});
    const auto levels = doc.find("levels");
    // Tests for an array before asking whether it is empty; an empty list is an error, so a
    // successful result holds at least one course.
    if (levels == doc.end() || !levels->is_array() || levels->empty())
        read.fail("levels", "expects a list of one entry per level");
    std::vector<Course> courses;
    // Entry i must carry level i + 1, which makes the returned list ordered by level without gaps
    // or duplicates, as courseOf expects.
    for (size_t i = 0; i < levels->size(); ++i)
        courses.push_back(read.course((*levels)[i], fmt::format("levels[{}]", i), static_cast<int>(i) + 1));
    return courses;
}

std::vector<Course> readCourses(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw CourseFileError(fmt::format("{}: cannot be read", path.string()));
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    // Parse errors are rethrown as CourseFileError, so callers handle a malformed file like one
    // with wrong fields. An empty file ends up here as well, since empty text is not valid JSON.
    try {
        doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
        throw CourseFileError(fmt::format("{}: not valid JSON: {}", path.string(), e.what()));
    }
    return parseCourses(doc, path.string());
}

}  // namespace levelgen
