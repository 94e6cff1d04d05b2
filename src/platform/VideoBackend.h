#pragma once
// A full-screen back end: the screen calls draw into the video memory, from which the back end
// shows the screen (the terminal) or tests read it (the virtual machine).

#include "platform/Platform.h"
#include "platform/VideoMemory.h"

namespace gandelor::platform {

class VideoBackend : public Backend {
  public:
    VideoMemory& Video() { return video_; }
    const VideoMemory& Video() const { return video_; }

    void ClearScreen() override { video_.ClearScreen(); }
    void GotoXY(int column, int row) override { video_.GotoXY(column, row); }
    void SetTextColour(std::uint8_t colour) override { video_.SetTextColour(colour); }
    void SetBackground(std::uint8_t colour) override { video_.SetBackground(colour); }
    void Write(std::string_view cp437) override { video_.Write(cp437); }

  private:
    VideoMemory video_;
};

}  // namespace gandelor::platform
