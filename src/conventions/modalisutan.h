#pragma once

// What a background task tells the user waits until the user is free for it: a message box of
// its own never appears over a modal window the user is working in.

#include <functional>

class QObject;

namespace tb {

// Runs `muvelet` as soon as no modal window is in front: at once when none is, otherwise after
// the modal windows in front have closed (one opened meanwhile is waited for too). Nothing runs
// when `kontextus` is destroyed first.
void ModalisAblakokUtan(QObject *kontextus, std::function<void()> muvelet);

} // namespace tb
