// The image effects' final pass (engine/render/PostProcess.cpp): pass i folds in occlusion
// (i & 1), glow (i & 2), colour curves (i & 4) and contrast (i & 8); pass 0 copies.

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

#pass Curves
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_CURVES
#include "Include/PostFinal.glsl"

#pass Ao_Curves
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_CURVES
#include "Include/PostFinal.glsl"

#pass Bloom_Curves
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_BLOOM
#define POST_CURVES
#include "Include/PostFinal.glsl"

#pass Ao_Bloom_Curves
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_BLOOM
#define POST_CURVES
#include "Include/PostFinal.glsl"

#pass Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Ao_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Bloom_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_BLOOM
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Ao_Bloom_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_BLOOM
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Curves_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_CURVES
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Ao_Curves_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_CURVES
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Bloom_Curves_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_BLOOM
#define POST_CURVES
#define POST_ENHANCE
#include "Include/PostFinal.glsl"

#pass Ao_Bloom_Curves_Enhance
#vertex
#include "Include/BlitVertex.glsl"
#fragment
#define POST_AO
#define POST_BLOOM
#define POST_CURVES
#define POST_ENHANCE
#include "Include/PostFinal.glsl"
