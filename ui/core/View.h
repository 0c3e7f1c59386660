#pragma once

namespace Riffolo
{
// The small interface of the composite views: the owner constructs one, calls initialize once
// (the view builds its children) and then adds it. Message thread only.
class View
{
public:
    virtual ~View() = default;
    virtual void initialize() = 0;
    virtual void update() {}
};
} // namespace Riffolo
