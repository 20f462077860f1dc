// SPDX-License-Identifier: GPL-3.0-or-later
#include "cmcAppMessage.h"

#include "cmcGTex.h"

// The caption is looked up by key in the application's definition table on every call.
cmcPrompt::Message cmcAppMessage::titled(const QByteArray& text, cmcPrompt::Buttons buttons,
                                         cmcPrompt::Answer defaultAnswer, cmcPrompt::Icon icon) {
    return {cmcGTex::app().GetText("GI_Sys_AppTitle"), text, buttons, defaultAnswer, icon};
}
