// A ball's drawing passes. They draw nothing yet: the ball images, glows, power looks and electric bursts
// come with the ball drawing.
#include "Corvane/Chains/Ball.h"

#include "FaynAppFramework/Drawing/Graphics.h"

namespace Fayn {

void Ball::Draw(Graphics*, int, int) {}
void Ball::DoDraw(Graphics*, int, int) {}
void Ball::DrawShadow(Graphics*) {}
void Ball::DrawBottomLayer(Graphics*) {}
void Ball::DrawTopLayer(Graphics*) {}
void Ball::DrawAboveBalls(Graphics*) {}
void Ball::DrawPower(Graphics*) {}
void Ball::DrawStandardPower(Graphics*, int, int, PowerType) {}
void Ball::DrawMultPowerup(Graphics*) {}
void Ball::DrawExplosion(Graphics*) {}
void Ball::DrawLightningExplosion(Graphics*) {}
void Ball::DrawNewPower(Graphics*, char, int, int) {}
void Ball::DeleteBallGlobals() {}

}  // namespace Fayn
