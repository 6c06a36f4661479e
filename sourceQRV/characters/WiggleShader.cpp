/*
 * Supplies the fragment program that shifts each texture coordinate before sampling. The first two
 * effects change the point itself, the others fill x and y, which are added at the end. The phase
 * is time multiplied by speed, so a speed changed from 2 to 3 at time 10 jumps the phase from 20
 * to 30.
 */
#include "sourceQRV/characters/WiggleShader.h"

namespace game {

const std::string& WiggleShader::fragmentSource() {
    // The header goes first because main uses names it declares.
    static const std::string source = vx::VxGraphicsShader::fragmentHeader + R"(
uniform float uTime;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt)
{
	float x = 0.0;
	float y = 0.0;
	float phase = uTime * uSpeed;

	if (effectType == EFFECT_TYPE_DREAMY)
	{
		pt.x += sin(pt.y * uFrequency + phase) * uWaveAmplitude;
	}
	else if (effectType == EFFECT_TYPE_WAVY)
	{
		pt.y += sin(pt.x * uFrequency + phase) * uWaveAmplitude;
	}
	else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL)
	{
		x = sin(pt.x * uFrequency + phase) * uWaveAmplitude;
	}
	else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL)
	{
		y = sin(pt.y * uFrequency + phase) * uWaveAmplitude;
	}
	else if (effectType == EFFECT_TYPE_FLAG)
	{
		y = sin(pt.y * uFrequency + 10.0 * pt.x + phase) * uWaveAmplitude;
		x = sin(pt.x * uFrequency + 5.0 * pt.y + phase) * uWaveAmplitude;
	}

	return vec2(pt.x + x, pt.y + y);
}

void main()
{
	gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)";
    return source;
}

}  // namespace game
