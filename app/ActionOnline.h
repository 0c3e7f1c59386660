#pragma once

#include "app/ActionBase.h"

namespace Riffolo
{
// The online service pages, the login dialog and the preferences window.
class ActionOnline : public ActionBase
{
public:
    void riffoloOnline();
    void signup();
    void login();
    void myPage();
    void preferences();
};
} // namespace Riffolo
