/*
 * Keeps one maker in a function-local static, created on first use, so installing it works even
 * during static initialisation; each creation request calls it.
 */
#include "ui/core/AutoChangeViewFactory.h"

#include "ui/core/TemplateView.h"

namespace Riffolo
{
namespace
{
AutoChangeViewMaker& installedMaker()
{
    static AutoChangeViewMaker maker;
    return maker;
}
} // namespace

void SetAutoChangeViewMaker (AutoChangeViewMaker maker)
{
    installedMaker() = std::move (maker);
}

std::unique_ptr<TemplateView> CreateAutoChangeView()
{
    auto& maker = installedMaker();
    return maker ? maker() : nullptr;
}
} // namespace Riffolo
