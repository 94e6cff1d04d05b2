#pragma once
// A wake-up at the wall clock's next full minute, as a descriptor to wait on with poll(). A poll()
// time-out would not do: the kernel lets a time-out of a minute end up to 60 ms late (its slack is
// a thousandth of the time), where a timer set for the minute fires on it.

namespace gandelor::platform {

class MinuteAlarm {
  public:
    MinuteAlarm();  // throws std::system_error when the system has no timer to give
    ~MinuteAlarm();
    MinuteAlarm(const MinuteAlarm&) = delete;
    MinuteAlarm& operator=(const MinuteAlarm&) = delete;

    // The descriptor becomes readable at the next full minute (or when the clock is set), until
    // the alarm is set again or cleared.
    void SetForNextMinute();
    void Clear();
    int Descriptor() const { return timer_; }

  private:
    int timer_;
};

}  // namespace gandelor::platform
