#pragma once
// Every window of the program is one object for the whole run, created on
// first use by its accessor (frmstart(), frmsplash(), ...). A test that
// wants a fresh run destroys them all.

#include <functional>

namespace shell {

void registerWindow(std::function<void()> destroy);
// Destroys every window created so far, newest first.
void destroyWindows();

template <class T> T &windowInstance(T *&slot)
{
    if (!slot) {
        slot = new T;
        registerWindow([&slot] {
            delete slot;
            slot = nullptr;
        });
    }
    return *slot;
}

} // namespace shell
