#pragma once

// Background threads give way to the window's. A thread that decodes or
// checks for a screen runs a few steps below normal priority: it still uses
// every idle core, but the window's thread gets a core the moment it has a
// frame to draw.
namespace ThreadPriority {

// Lowers the calling thread once. The GUI thread is never lowered.
void yieldToWindow();

}
