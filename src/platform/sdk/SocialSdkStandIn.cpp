/*
 * Init either throws at once, before keeping either callback, or posts a task that sets the
 * initialised flag first and then reports completion.
 */
#include "platform/sdk/SocialSdkStandIn.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace pw {

void SocialSdkStandIn::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideApp) {
    if (m_script.throwOnInit) throw std::runtime_error("social SDK: no app id configured");
    m_onHide = std::move(onHideApp);
    Engine::Get().Post([this, done = std::move(onInitComplete)] {
        m_initialized = m_script.initSucceeds;
        if (done) done();
    });
}

}  // namespace pw
