// What the engine asks of the running program: the local clock and the evaluation settings.
#pragma once

#include <cstdint>

#include "engine/date.h"

// The settings the evaluation reads, in whole days.
struct EvaluationSettings {
    int32_t generalWarning = 14;    // "general warning": shown up to now + this
    int32_t hotWarning = 1;         // "hot warning": highlighted up to now + this
    int32_t globalAnchor = 0;       // "global anchor": negative keeps expired entries forever
    int32_t automailDaysBefore = 1; // "automail send days before"
    bool mailActive = false;        // at least one mail recipient is configured
};

// Implemented by the platform layer (local clock, settings record) and by test fakes.
class EngineEnvironment {
  public:
    virtual ~EngineEnvironment() = default;
    virtual Date localNow() const = 0;
    virtual EvaluationSettings evaluationSettings() const = 0;
};
