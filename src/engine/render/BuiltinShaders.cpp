// The engine's own shaders. Property names with a leading underscore are what materials set; names starting with
// u_ are filled in by the renderer for every draw.
#include <optional>
#include <string>
#include <utility>

namespace Zentor::Engine {

namespace BuiltinShaders {

const char* const MeshVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_TexCoord;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Joints;
layout(location = 5) in vec4 a_Weights;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat3 u_NormalMatrix;
uniform int u_Skinned;
uniform mat4 u_Joints[48];
uniform vec4 _MainTex_ST;
uniform mat4 _WindDirection;
uniform float _WindStrength;
uniform float _WindSway;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec2 v_TexCoord;
out vec4 v_Color;
void main() {
    vec4 position = vec4(a_Position, 1.0);
    vec3 normal = a_Normal;
    if (u_Skinned != 0) {
        mat4 skin = a_Weights.x * u_Joints[int(a_Joints.x)] + a_Weights.y * u_Joints[int(a_Joints.y)]
                  + a_Weights.z * u_Joints[int(a_Joints.z)] + a_Weights.w * u_Joints[int(a_Joints.w)];
        position = skin * position;
        normal = mat3(skin) * normal;
    }
    vec4 world = u_Model * position;
    if (_WindSway > 0.0) {
        // Reeds and branches bow downwind: nothing at the middle of the part, most at its tip, growing with the
        // square of the height so that the part bends rather than tilts.
        vec3 downwind = (_WindDirection * vec4(0.0, 0.0, 1.0, 0.0)).xyz;
        float height = max(position.y, 0.0);
        world.xz += downwind.xz * (_WindSway * _WindStrength * height * height);
    }
    v_WorldPosition = world.xyz;
    v_Normal = normalize(u_NormalMatrix * normal);
    vec4 tiling = _MainTex_ST == vec4(0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _MainTex_ST;
    v_TexCoord = a_TexCoord * tiling.xy + tiling.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * world;
}
)";

// A texture nobody set is bound as the renderer's single white texel, so a shader can tell a picture it was given
// from none by its size.
const char* const TextureSetFunction = R"(
bool TextureIsSet(sampler2D picture) {
    return textureSize(picture, 0).x > 1;
}
)";

// Distance fog in the room's fog colour. A room may also publish a panorama of its mist ("_GlobalFogTexture"): the
// fog then takes its colour from the panorama in the direction the point is seen in (across by heading, the middle
// straight ahead along +z; up by height, the horizon at the middle), thinned by the panorama's alpha. Without one
// the fog is the plain colour.
const char* const FogFunction = R"(
uniform vec4 u_FogColor;
uniform vec2 u_FogRange;
uniform vec3 u_CameraPosition;
uniform sampler2D _GlobalFogTexture;
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
    vec3 toPoint = worldPosition - u_CameraPosition;
    float distanceToCamera = length(toPoint);
    float span = max(u_FogRange.y - u_FogRange.x, 0.0001);
    float amount = clamp((distanceToCamera - u_FogRange.x) / span, 0.0, 1.0) * u_FogColor.a;
    vec3 fogColor = u_FogColor.rgb;
    if (amount > 0.0 && TextureIsSet(_GlobalFogTexture)) {
        vec3 direction = toPoint / max(distanceToCamera, 0.0001);
        vec2 place = vec2(atan(direction.x, direction.z) / 6.2831853 + 0.5, clamp(direction.y, -1.0, 1.0) * 0.5 + 0.5);
        vec4 mist = texture(_GlobalFogTexture, place);
        fogColor = mist.rgb;
        amount *= mist.a;
    }
    return mix(color, fogColor, amount);
}
)";

// A smooth value noise from 0 to 1 over the plane, one random value a whole cell: the ground's patches and the
// burning picture's ragged edge.
const char* const ValueNoiseFunction = R"(
float ValueHash(vec2 cell) {
    return fract(sin(dot(cell, vec2(127.1, 311.7))) * 43758.5453);
}
float ValueNoise(vec2 point) {
    vec2 cell = floor(point);
    vec2 inside = fract(point);
    vec2 ease = inside * inside * (3.0 - 2.0 * inside);
    float bottom = mix(ValueHash(cell), ValueHash(cell + vec2(1.0, 0.0)), ease.x);
    float top = mix(ValueHash(cell + vec2(0.0, 1.0)), ValueHash(cell + vec2(1.0, 1.0)), ease.x);
    return mix(bottom, top, ease.y);
}
)";

const char* const UnlitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Bling;
uniform float _BlingRange;
uniform mat4 _BlingRotation;
uniform sampler2D _Gradient;
uniform float _GradientMap;
uniform float _Offset;
out vec4 fragColor;
void main() {
    vec4 color = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    // An object's own brightness offset in powers of two: 1 doubles its light, -1 halves it, 0 (unset) leaves it.
    color.rgb *= exp2(_Offset);
    if (_GradientMap > 0.0) {
        // the pixel's strength picks its colour along the ramp: faint edges dark, the brightest core at the end
        float shade = clamp(max(color.r, max(color.g, color.b)) * color.a, 0.0, 1.0);
        color.rgb = texture(_Gradient, vec2(shade * 0.96 + 0.02, 0.5)).rgb;
    }
    if (_Bling > 0.0) {
        vec2 across = (_BlingRotation * vec4(v_TexCoord - 0.5, 0.0, 0.0)).xy;
        float band = 1.0 - smoothstep(0.0, 0.08, abs(across.x - (_BlingRange * 1.6 - 0.8)));
        float glint = band * _Bling * step(0.001, _BlingRange) * step(_BlingRange, 0.999);
        color = vec4(color.rgb + vec3(glint), max(color.a, glint));
    }
    fragColor = vec4(ApplyFog(color.rgb, v_WorldPosition), color.a);
}
)";

const char* const LitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 u_Ambient;
uniform int u_LightCount;
uniform vec4 u_LightVector[4];
uniform vec4 u_LightColor[4];
uniform vec4 _EnvGlobalTint;
uniform float _EnvLightStrength;
uniform float _GIStrength;
uniform vec4 _UV;
uniform vec4 _TerrainScaleOffset;
uniform float _TerrainMottle;
uniform vec4 _VecDirection;
uniform float _Multiply;
uniform float _Additive;
out vec4 fragColor;
// Ground parts share one pattern of darker and lighter patches laid over the terrain a room publishes, so that the
// floor and the stands on it read as one ground. Without a terrain, or on other parts, nothing changes.
float TerrainShade(vec3 worldPosition) {
    if (_TerrainMottle <= 0.0 || _UV.x <= 0.0 || _UV.y <= 0.0) {
        return 1.0;
    }
    vec4 tiling = _TerrainScaleOffset == vec4(0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _TerrainScaleOffset;
    vec2 onTerrain = (worldPosition.xz / _UV.xy - _UV.zw + 0.5) * tiling.xy + tiling.zw;
    vec2 place = onTerrain * _UV.xy / 3.0;
    float patches = ValueNoise(place) * 0.65 + ValueNoise(place * 2.7 + 17.0) * 0.35;
    return mix(1.0, 0.7 + 0.55 * patches, clamp(_TerrainMottle, 0.0, 1.0));
}
void main() {
    vec4 albedo = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    albedo.rgb *= TerrainShade(v_WorldPosition);
    vec3 normal = normalize(v_Normal);
    // A room may publish a direction ("_VecDirection") from which dust settles: faces turned to it take up to
    // "_Additive" of a pale dust colour, faces turned away darken towards "_Multiply". Unset, nothing changes.
    if (dot(_VecDirection.xyz, _VecDirection.xyz) > 0.0) {
        float towards = dot(normal, normalize(_VecDirection.xyz));
        albedo.rgb *= mix(1.0, _Multiply, clamp(-towards, 0.0, 1.0));
        albedo.rgb = mix(albedo.rgb, vec3(0.96, 0.9, 0.78), clamp(_Additive, 0.0, 1.0) * clamp(towards, 0.0, 1.0));
    }
    vec3 roomTint = _EnvGlobalTint.a > 0.0 ? _EnvGlobalTint.rgb : vec3(1.0);
    float lightStrength = _EnvLightStrength > 0.0 ? _EnvLightStrength : 1.0;
    float ambientStrength = _GIStrength > 0.0 ? _GIStrength : 1.0;
    vec3 light = u_Ambient * ambientStrength;
    for (int index = 0; index < u_LightCount; ++index) {
        vec3 toLight = u_LightVector[index].xyz;
        float falloff = 1.0;
        if (u_LightVector[index].w > 0.5) {
            toLight = u_LightVector[index].xyz - v_WorldPosition;
            float range = max(u_LightColor[index].a, 0.0001);
            falloff = clamp(1.0 - length(toLight) / range, 0.0, 1.0);
            falloff *= falloff;
        }
        light += u_LightColor[index].rgb * max(dot(normal, normalize(toLight)), 0.0) * falloff * lightStrength;
    }
    fragColor = vec4(ApplyFog(albedo.rgb * light * roomTint, v_WorldPosition), albedo.a);
}
)";

// Shading looked up from the view-space normal: a soft key light from the upper left, a cool shadow side and a rim
// light on the silhouette. A matcap texture, when given, replaces the computed ball.
//
// Lit and Matcap also read values a scene publishes for everything it draws: a tint and a light strength for the
// environment and for the characters, a matcap of the room's with its strength for the characters (unset, they
// change nothing), and a warm swell over every character.
// Unlit reads a sweeping glint that only materials with a "_Bling" strength show, and colours by the ramp
// "_Gradient" where a material sets "_GradientMap"; an object may brighten or dim itself by "_Offset".
// Matcap leaves out the share "_ScreenDoor" of its pixels in a fixed 4 x 4 pattern (0, the default, draws them all):
// a part that is half there without blending, so that it needs no sorting and still hides what is behind it.
const char* const MatcapFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform sampler2D _MainTex;
uniform sampler2D _MatCap;
uniform float _MatCapStrength;
uniform vec4 _Color;
uniform vec4 _ShadowColor;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _GlobalTint;
uniform float _LightStrength;
uniform float _LandingGlow;
uniform float _ScreenDoor;
uniform sampler2D _MatLight;
uniform float _MatcapStrength;
uniform mat4 u_View;
out vec4 fragColor;
const float ScreenDoorOrder[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                            3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
void main() {
    if (_ScreenDoor > 0.0) {
        ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
        if ((ScreenDoorOrder[cell.y * 4 + cell.x] + 0.5) / 16.0 < _ScreenDoor) {
            discard;
        }
    }
    vec4 albedo = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    vec3 normal = normalize(mat3(u_View) * normalize(v_Normal));
    vec3 keyLight = normalize(vec3(-0.5, 0.7, -0.5));
    float lit = smoothstep(-0.35, 0.85, dot(normal, keyLight));
    vec3 shadowTint = _ShadowColor.a > 0.0 ? _ShadowColor.rgb : vec3(0.38, 0.42, 0.58);
    vec3 ball = mix(shadowTint, vec3(1.08), lit);
    float lightStrength = _LightStrength > 0.0 ? _LightStrength : 1.0;
    ball = mix(vec3(0.8), ball, clamp(lightStrength, 0.0, 2.0));
    vec3 fromMatcap = texture(_MatCap, normal.xy * vec2(0.5, 0.5) + 0.5).rgb;
    ball = mix(ball, fromMatcap, clamp(_MatCapStrength, 0.0, 1.0));
    if (_MatcapStrength > 0.0 && TextureIsSet(_MatLight)) {
        // the room's matcap for every figure, over the figure's own shading
        vec3 fromRoom = texture(_MatLight, normal.xy * vec2(0.5, 0.5) + 0.5).rgb;
        ball = mix(ball, fromRoom, clamp(_MatcapStrength, 0.0, 1.0));
    }
    float facing = clamp(-normal.z, 0.0, 1.0);
    float rimPower = _RimPower > 0.0 ? _RimPower : 3.0;
    vec3 rim = _RimColor.rgb * _RimColor.a * pow(1.0 - facing, rimPower);
    vec3 characterTint = _GlobalTint.a > 0.0 ? _GlobalTint.rgb : vec3(1.0);
    vec3 swell = vec3(1.0, 0.8, 0.42) * clamp(_LandingGlow, 0.0, 2.0) * (0.12 + 0.55 * pow(1.0 - facing, 2.0));
    vec3 color = albedo.rgb * ball * characterTint + rim + swell;
    fragColor = vec4(ApplyFog(color, v_WorldPosition), albedo.a);
}
)";

const char* const ShadowFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec2 v_TexCoord;
in vec4 v_Color;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    float distanceFromCentre = length(v_TexCoord * 2.0 - 1.0);
    float alpha = (1.0 - smoothstep(0.2, 1.0, distanceFromCentre)) * _Color.a * v_Color.a;
    fragColor = vec4(_Color.rgb, alpha);
}
)";

const char* const SkyVertex = R"(#version 300 es
precision highp float;
out vec2 v_Clip;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Clip = corner * 2.0 - 1.0;
    gl_Position = vec4(v_Clip, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_Clip;
uniform mat4 u_InverseViewProjection;
uniform vec4 u_SkyTop;
uniform vec4 u_SkyHorizon;
uniform vec4 u_SkyBottom;
uniform vec4 _Sun;
out vec4 fragColor;
void main() {
    vec4 nearPoint = u_InverseViewProjection * vec4(v_Clip, -1.0, 1.0);
    vec4 farPoint = u_InverseViewProjection * vec4(v_Clip, 1.0, 1.0);
    vec3 eye = nearPoint.xyz / nearPoint.w;
    vec3 direction = normalize(farPoint.xyz / farPoint.w - eye);
    float height = direction.y;
    vec3 color = height >= 0.0 ? mix(u_SkyHorizon.rgb, u_SkyTop.rgb, pow(height, 0.6))
                               : mix(u_SkyHorizon.rgb, u_SkyBottom.rgb, pow(-height, 0.6));
    // A scene that places a sun ("_Sun", its world position; none at the origin) sees it as a disc in a wide glow
    // of its horizon's colour. Only the sky shows it: hills and walls in front of it hide it.
    if (dot(_Sun.xyz, _Sun.xyz) > 0.0) {
        float along = max(dot(direction, normalize(_Sun.xyz - eye)), 0.0);
        vec3 glowColor = mix(u_SkyHorizon.rgb, vec3(1.0, 0.92, 0.72), 0.55);
        float glow = pow(along, 900.0) * 0.6 + pow(along, 60.0) * 0.35 + pow(along, 6.0) * 0.12;
        color = mix(color, glowColor, clamp(glow, 0.0, 1.0));
        float disc = smoothstep(0.99955, 0.99975, along);
        color = mix(color, vec3(1.0, 0.96, 0.86), disc);
    }
    fragColor = vec4(color, 1.0);
}
)";

const char* const UiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_Position;
layout(location = 1) in float a_Mode;
layout(location = 2) in vec2 a_TexCoord;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_ViewProjection;
out vec2 v_TexCoord;
out vec4 v_Color;
flat out int v_Mode;
void main() {
    v_TexCoord = a_TexCoord;
    v_Color = a_Color;
    v_Mode = int(a_Mode + 0.5);
    gl_Position = u_ViewProjection * vec4(a_Position, 0.0, 1.0);
}
)";

// What every UI fragment shader starts from: the picture's colour, tinted by the vertex and the material. Mode 0
// samples colour, mode 1 takes coverage from the red channel (glyphs).
const char* const UiColorFunction = R"(
in vec2 v_TexCoord;
in vec4 v_Color;
flat in int v_Mode;
uniform sampler2D _MainTex;
uniform vec4 _Color;
out vec4 fragColor;
vec4 UiColor() {
    vec4 sampled = texture(_MainTex, v_TexCoord);
    return (v_Mode == 1 ? vec4(1.0, 1.0, 1.0, sampled.r) : sampled) * v_Color * _Color;
}
)";

const char* const UiPlainFragment = R"(
void main() {
    fragColor = UiColor();
}
)";

// A picture that comes into view from its middle: "_Veil" 1 hides it, 0 (the default) shows it whole, and between
// them a ring of warm light opens outwards with the part already shown inside it.
const char* const UiVeilFragment = R"(
uniform float _Veil;
void main() {
    vec4 color = UiColor();
    float veil = clamp(_Veil, 0.0, 1.0);
    if (veil > 0.0) {
        float fromMiddle = length(v_TexCoord - 0.5) * 1.42;
        float open = (1.0 - veil) * 1.3;
        float shown = 1.0 - smoothstep(open - 0.16, open, fromMiddle);
        float ring = (1.0 - smoothstep(0.0, 0.06, abs(fromMiddle - open + 0.06))) * veil;
        color = vec4(color.rgb + vec3(1.0, 0.82, 0.45) * ring, max(color.a * shown, ring * 0.8));
    }
    fragColor = color;
}
)";

// A picture that burns away and greys: "_Burn" is how much of it is left (1 whole, 0 gone; a picture with this
// shader shows nothing until it is given a value), and between them a ragged front of embers eats into it, shaped by a
// noise over the screen; "_Tint" 0 leaves its colours alone and 1 turns them to a cool grey.
const char* const UiBurnFragment = R"(
uniform float _Burn;
uniform float _Tint;
void main() {
    vec4 color = UiColor();
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, grey * vec3(0.62, 0.68, 0.78), clamp(_Tint, 0.0, 1.0));
    float burn = clamp(_Burn, 0.0, 1.0);
    if (burn < 1.0) {
        const float front = 0.14;
        float n = 0.65 * ValueNoise(gl_FragCoord.xy / 18.0) + 0.35 * ValueNoise(gl_FragCoord.xy / 6.0);
        float left = burn * (1.0 + front) - n;
        if (left <= 0.0) {
            discard;
        }
        if (left < front) {
            float depth = left / front;
            vec3 ember = mix(vec3(1.0, 0.92, 0.6), vec3(0.95, 0.42, 0.1), min(depth * 2.0, 1.0));
            color.rgb = depth < 0.5 ? ember : mix(ember * 0.45, color.rgb, (depth - 0.5) * 2.0);
        }
    }
    fragColor = color;
}
)";

std::string Fragment(const char* body) {
    return std::string("#version 300 es\nprecision highp float;\n") + TextureSetFunction + FogFunction +
           ValueNoiseFunction + body;
}

std::string UiFragment(const char* body) {
    return std::string("#version 300 es\nprecision mediump float;\n") + UiColorFunction + body;
}

std::string UiFragmentWithNoise(const char* body) {
    return std::string("#version 300 es\nprecision highp float;\n") + ValueNoiseFunction + UiColorFunction + body;
}

}  // namespace BuiltinShaders

std::optional<std::pair<std::string, std::string>> BuiltinShaderSource(const std::string& name) {
    using namespace BuiltinShaders;
    if (name == "Unlit" || name == "Particles" || name == "Line") {
        return std::pair{std::string(MeshVertex), Fragment(UnlitFragment)};
    }
    if (name == "Lit") {
        return std::pair{std::string(MeshVertex), Fragment(LitFragment)};
    }
    if (name == "Matcap") {
        return std::pair{std::string(MeshVertex), Fragment(MatcapFragment)};
    }
    if (name == "Shadow") {
        return std::pair{std::string(MeshVertex), Fragment(ShadowFragment)};
    }
    if (name == "Sky") {
        return std::pair{std::string(SkyVertex), std::string(SkyFragment)};
    }
    if (name == "UI") {
        return std::pair{std::string(UiVertex), UiFragment(UiPlainFragment)};
    }
    if (name == "UIVeil") {
        return std::pair{std::string(UiVertex), UiFragment(UiVeilFragment)};
    }
    if (name == "UIBurn") {
        return std::pair{std::string(UiVertex), UiFragmentWithNoise(UiBurnFragment)};
    }
    return std::nullopt;
}

}  // namespace Zentor::Engine
