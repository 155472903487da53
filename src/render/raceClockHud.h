// The race clock in the race interface: the lap being driven and the best lap of this race.
#pragma once

struct CarClock;

// Under the lap plate, in the small font. The projection must be popped and the model-view the
// identity (as for drawInterfaceTexts).
void drawRaceClock(const CarClock& clock);
