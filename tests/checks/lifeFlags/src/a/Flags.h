#pragma once
// Each way of keeping a life flag by hand: reported.
class Flags {
    bool _alive = true;
    std::shared_ptr<bool> _gone;
    std::weak_ptr< const bool > _seen;
    std::shared_ptr<std::atomic<bool>> _running;
    void start() { auto flag = std::make_shared<bool>(true); }
    // Not flags: not reported.
    int _alives = 0;
    std::shared_ptr<boolean_t> _answer;
    LifeToken _life;
};
