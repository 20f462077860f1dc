// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmcPrompt.h"

// Messages of this program carry its title from the definition table as their caption.
struct cmcAppMessage {
    static cmcPrompt::Message titled(const QByteArray& text, cmcPrompt::Buttons buttons,
                                     cmcPrompt::Answer defaultAnswer, cmcPrompt::Icon icon);
};
