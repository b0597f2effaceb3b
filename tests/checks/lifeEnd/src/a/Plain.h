#pragma once
// Its destructor takes the rest apart before it ends the token: reported.
class Plain {
public:
    ~Plain();

private:
    LifeToken _life;
};
