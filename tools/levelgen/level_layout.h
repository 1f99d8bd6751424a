#pragma once
// The level objects of one level of one mode (content/levels/modeM/level_NN.json): start
// marker, ground with the land around it and the barrier round its edge, road, parking bay
// or drop point, the marker over the road to it, storm and traffic volumes, the yard's walls
// and hurdles in mode 2, and the route with its route follower.
//
// Mode 1 ("Outdoor") levels are roads across grass fenced by guard rails; mode 2 ("Indoor")
// levels are walled concrete yards lined with hurdles. Each course is a polyline from the start through the
// parking bay to the drop point; the same points are its route.
//
// Each kind of piece has a function of its own that reads what it needs from the course and
// adds its objects to the level; levelObject() calls them in the order the pieces appear in
// the file. A new kind of piece is a field of Course (read in course_file.cpp) and one more
// place...() function called from levelObject().

#include "tools/levelgen/course.h"
#include "tools/levelgen/scene_objects.h"

namespace levelgen {

/// What stands on the edge of a level's ground all round, so the truck cannot drive off it.
struct Barrier {
    /// Height of the solid part, metres: well above the bottom of the truck's body (about
    /// 0.8 m), so a truck that runs into it is pushed back, never lifted over it.
    float height = 2.0f;
    float thickness = 0.6f;
    std::string material;
    /// A band of this material along the top (a guard rail's stripe); empty for none.
    std::string topBandMaterial;
};

/// How a mode dresses its courses.
struct ModeStyle {
    std::string groundMaterial;
    std::string roadMaterial;
    /// The square laid where the road turns through a right angle, its lines turning with it.
    std::string roadCornerMaterial;
    /// Walls along the road and hurdles at its edges (mode 2).
    bool walledYard = false;
    Barrier barrier;
    /// The land seen beyond the barrier.
    std::string surroundingsMaterial;
    /// The verge either side of the road (gravel); empty for none.
    std::string shoulderMaterial;
    /// The yard stands in a hall: walls up to a roof with trusses and lamps (mode 2).
    bool indoors = false;
};

ModeStyle styleOf(int mode);

/// "Level03"
std::string levelName(int level);

/// The level's root object, inactive, at its region's origin.
Obj levelObject(const Course& c, int mode);

// The pieces, each added to `level` (positions are region-local).
void placeStart(Obj& level, const Course& c);
void placeGround(Obj& level, const Course& c, const ModeStyle& style);
/// Land beyond the ground, seen to the horizon but out of reach (no collider).
void placeSurroundings(Obj& level, const Course& c, const ModeStyle& style);
/// The barrier on all four edges of the ground.
void placeBarrier(Obj& level, const Course& c, const ModeStyle& style);
void placeRoad(Obj& level, const Course& c, const ModeStyle& style);
/// The "Parking" trigger with its bay pose and marking (levels with a bay).
void placeParking(Obj& level, const Course& c);
/// The drop point at the end of the course (levels without a bay).
void placeDropPoint(Obj& level, const Course& c);
/// A gantry with an arrow over the road just before the end of the approach (the bay, or the
/// drop point of a level without a bay), shown from the start, so the player sees where to
/// go first. It carries no tag: the mission script does not react to it.
void placeGoalMarker(Obj& level, const Course& c);
void placeThunderZone(Obj& level, const Course& c);
void placeRunZone(Obj& level, const Course& c);
/// Walls along both sides of each leg and hurdles at the road's edges.
void placeYard(Obj& level, const Course& c);
/// The route's points as child objects and a route follower for the player truck over them,
/// switched off until the built-in driver (the scenario command `drive on`) switches it on.
void placeRoute(Obj& level, const Course& c, int mode);

}  // namespace levelgen
