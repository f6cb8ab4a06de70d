#pragma once
// One step of a long loop on the window thread: every waiting message is dispatched.

// False when a quit message was waiting: the loop must stop, and the message is put back in the
// queue so that the program still ends once the loop returns. A close is dispatched like any
// other message: the main window's close asks the running library action to stop, which the
// action sees at its next step.
bool PumpMessages();
