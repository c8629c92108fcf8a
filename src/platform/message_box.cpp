/*
 * SystemMessageBox implements the service with an SDL error box, parented to the window's handle
 * when an owner was given.
 */
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "platform/window.h"

namespace gemrake {
namespace {

class SystemMessageBox final : public MessageBoxService {
  public:
    explicit SystemMessageBox(Window* owner) : owner_(owner) {}
    void Show(std::string_view caption, std::string_view text) override {
        // These copies give the null-terminated strings that fprintf and SDL need, since a
        // string_view need not end in one.
        std::string c(caption), t(text);
        std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
        if (RunningHeadless()) {
            return;
        }
        // The cursor is turned on before the box opens so that the box can be clicked.
        SDL_ShowCursor(SDL_ENABLE);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(),
                                 owner_ ? owner_->Handle() : nullptr);
    }

  private:
    Window* owner_;
};

}  // namespace

std::unique_ptr<MessageBoxService> MakeSystemMessageBox(Window* owner) {
    return std::make_unique<SystemMessageBox>(owner);
}

}  // namespace gemrake
