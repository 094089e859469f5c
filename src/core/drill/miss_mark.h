#pragma once

class QTimer;

// The miss mark: up from a miss for two ticks of its timer, whatever the drill does
// meanwhile; keys are ignored while it is up.
class MissMark {
public:
    static constexpr int Ticks = 2;
    static constexpr int TickMs = 500;
    bool up() const { return up_; }
    void show(QTimer& timer);
    // One tick; true when the mark has come down with it.
    bool tick(QTimer& timer);

private:
    bool up_ = false;
    int ticks_ = 0;
};
