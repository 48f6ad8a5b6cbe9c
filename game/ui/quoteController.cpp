/*
 * Shows two lines on the banner and starts its intro animation. The strings are stored first and
 * the labels set from the stored copies, so an omitted second line clears the one left from the
 * previous call.
 */
#include "game/ui/quoteController.h"

#include "engine/core/log.h"
#include "game/ui/ExtensionMethods.h"

void quoteController::onCreate() { ExtensionMethods::makeSingleton(this, instance, node()); }

void quoteController::BGinfo_Intro(std::string firstLine, std::string secondLine) {
    firstLine_ = std::move(firstLine);
    secondLine_ = std::move(secondLine);
    if (BGinfo_firstLine_text) BGinfo_firstLine_text->setText(firstLine_);
    if (BGinfo_secondLine_text) BGinfo_secondLine_text->setText(secondLine_);
    if (BGinfo_anim) BGinfo_anim->setTrigger("intro");
    engine::debugLog("[banner] " + firstLine_ + " / " + secondLine_);
}
