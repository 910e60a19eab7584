#pragma once
// Qt draws a large fill (a pattern down a tall column) on a pool of threads that it
// starts at its first such fill. The start-up page's first fills would wait for the
// threads to be made. Started from a thread of our own while the window is being built,
// they are there when the page is first drawn.
namespace corvalis::ui {

// Makes Qt start its drawing threads; call with the application made, from any thread.
void startDrawingThreads();

} // namespace corvalis::ui
