#pragma once
// A braced token and no destructor: reported.
class Braced {
    LifeToken _life{};
};
