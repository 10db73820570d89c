// The context-help id of the running command. The id names the command's help page and its tool cursor,
// so making it current also shows that cursor.
#pragma once

#include <cstdint>

// Makes the id current (ids 20 and 133 to 458 while tool cursors are on, any other id gives 1) and hands
// back the id that was current before through `previous` when it is given.
void SetHelpContext(int32_t id, int32_t* previous = nullptr);

// A command's help id for as long as the scope lives: the id that was current before comes back when the
// scope ends, also when the command is left early.
class HelpContextScope {
public:
    explicit HelpContextScope(int32_t id);
    virtual ~HelpContextScope();
    HelpContextScope(const HelpContextScope&) = delete;
    HelpContextScope& operator=(const HelpContextScope&) = delete;

private:
    int32_t previous_ = 1;
};
