// Clears the timers first and ends the life token after them.
Plain::~Plain()
{
    _timers.clear();
    _life.end();
}
