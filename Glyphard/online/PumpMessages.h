#pragma once
// One step of a long loop on the window thread: every waiting message is dispatched.

// False when a quit or close message is waiting: the loop must stop. That message is put back
// in the queue, so the window still closes (or the program still ends) once the loop returns.
bool PumpMessages();
