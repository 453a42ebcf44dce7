#pragma once

#include <ostream>
#include <string>

// One line of a pacing timeline: the state of a scripted run at one moment. The scripted players
// write these as JSON lines and tools/pacing_report.py plots them.
struct TimelineSample {
    double time = 0;    // game seconds since install, absences included
    double play = 0;    // seconds in front of the game
    double cash = 0;    // cash balance
    double income = 0;  // income figure per second, every factory
    int floors = 0;     // floors open in the current world, every factory
    int prestiges = 0;  // prestiges done in total
    int world = 0;
    int factory = 0;
    std::string event;  // a milestone ("floor 12", "prestige 1", "factory 2", "world 101"), or empty
};

// Writes samples as JSON lines, one object a line, flushed at each event so a run cut short keeps them.
class TimelineWriter {
public:
    explicit TimelineWriter(std::ostream& out) : out_(out) {}
    void Write(const TimelineSample& s);

private:
    std::ostream& out_;
};
