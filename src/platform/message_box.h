#pragma once
// Messages shown to the player in a box with an OK button (fatal start-up errors,
// missing pictures).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gemrake {

class Window;

class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    // Blocks until the player closes the box. The text is also written to stderr.
    virtual void Show(std::string_view caption, std::string_view text) = 0;
};

// A real message box, owned by the window when one is given. Without a display
// (offscreen video driver) the text goes to stderr only.
std::unique_ptr<MessageBoxService> MakeSystemMessageBox(Window* owner);

// Keeps the texts instead of showing them.
class CapturedMessages final : public MessageBoxService {
  public:
    void Show(std::string_view, std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

}  // namespace gemrake
