/*
 * Turns a sample into one JSON line, its keys in the order listed here instead of sorted by name.
 */
#include "PacingTimeline.h"

#include <nlohmann/json.hpp>

void TimelineWriter::Write(const TimelineSample& s) {
    nlohmann::ordered_json line = {{"time", s.time},     {"play", s.play},      {"cash", s.cash},
                                   {"income", s.income}, {"floors", s.floors},  {"prestiges", s.prestiges},
                                   {"world", s.world},   {"factory", s.factory}};
    // Plain samples carry no event key at all.
    if (!s.event.empty()) line["event"] = s.event;
    out_ << line.dump() << '\n';
    if (!s.event.empty()) out_.flush();
}
