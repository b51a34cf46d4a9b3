// The image effects' final pass (engine/render/PostProcess.cpp): pass i folds in occlusion
// (i & 1) and glow (i & 2); every pass applies the camera's colour grade while it is on.

#pass Copy
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#include "Include/PostFinal.glsl"

#pass Ao
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#include "Include/PostFinal.glsl"

#pass Bloom
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_BLOOM
#include "Include/PostFinal.glsl"

#pass Ao_Bloom
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_BLOOM
#include "Include/PostFinal.glsl"
