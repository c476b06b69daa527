// Every effect driver the kernel dispatcher can run, by family. A driver has
// the signature of MP_KernelDriver: it reads `source`, writes its result into
// `destination` (which may be the same buffer) and returns 0, or -1 when it
// cannot allocate a working buffer.
//
// All drivers are declared here from the start; a driver's file includes this
// header so its definition is checked against the declaration. Calling a
// driver directly before its file is built in fails at link time; through
// MP_UI_executeKernel it behaves as an unknown name until its table entry in
// MP_dispatch.cpp names it.
#pragma once

#include "core/MP_params.h"

// Gives each effect driver one common signature, so that a kernel record can hold any of them as a
// plain function pointer and the dispatcher can call it without knowing which effect it is. The
// macro leaves out the closing semicolon, so each use below supplies its own. Buffers are typed as
// unsigned short while the pixel sizes count bytes, so a step between pixels is the byte count
// divided by 2: 8 bytes per pixel means 4 elements. A parameter added here changes the type of
// every driver at once, and the definitions, the records and the calls have to follow together.
#define MP_KERNEL_DRIVER(name)                                                                          \
    int name(unsigned int width, unsigned int height, unsigned short* source, unsigned short* destination, \
             unsigned int sourceBytesPerPixel, unsigned int destinationBytesPerPixel, MP_Params* params)

// ---- Tone and colour effects (75) ----
MP_KERNEL_DRIVER(MP_calcPixelCombinedPrePass);
// The identifier does double duty: MP_KERNEL passes it to the record both as the function and,
// through #driver, as its name string. Renaming a driver therefore changes that string too, which
// matters to whatever finds a kernel by name.
MP_KERNEL_DRIVER(MP_calcPixelOriginalBlend);
MP_KERNEL_DRIVER(MP_calcPixelSyntheticExposePicture);
MP_KERNEL_DRIVER(MP_calcPixelReExposePicture);
MP_KERNEL_DRIVER(MP_calcPixelLocalWhitebalance);
MP_KERNEL_DRIVER(MP_calcPixelColorIntensity);
MP_KERNEL_DRIVER(MP_calcPixelColorMix);
MP_KERNEL_DRIVER(MP_calcPixelColorTemperature);
MP_KERNEL_DRIVER(MP_calcPixelDaytime);
MP_KERNEL_DRIVER(MP_calcPixelYeartime);
MP_KERNEL_DRIVER(MP_calcPixelPolfilter);
MP_KERNEL_DRIVER(MP_calcPixelWeighedBW);
MP_KERNEL_DRIVER(MP_calcPixelWeighedRGB);
MP_KERNEL_DRIVER(MP_calcPixelColorTint);
// Upper and lower case are part of the name, here and in the record's string made from it, so
// bringing this spelling in line with its neighbours would be a rename like any other.
MP_KERNEL_DRIVER(MP_calcPixelbwpoint);
MP_KERNEL_DRIVER(MP_calcPixelmanualbwpoint);
MP_KERNEL_DRIVER(MP_calcPixelautomaticbwpoint);
MP_KERNEL_DRIVER(MP_calcPixelManualRGBpoint);
MP_KERNEL_DRIVER(MP_calcPixelLightShadow);
MP_KERNEL_DRIVER(MP_calcPixelColorLightShadow);
MP_KERNEL_DRIVER(MP_calcPixelChromaticAberration);
MP_KERNEL_DRIVER(MP_calcPixelBalanceChroma);
MP_KERNEL_DRIVER(MP_calcPixelBasicTools);
MP_KERNEL_DRIVER(MP_calcPixelHighlightProtect);
MP_KERNEL_DRIVER(MP_calcPixelHighlightRecover);
MP_KERNEL_DRIVER(MP_calcPixelAddGrain);
MP_KERNEL_DRIVER(MP_calcPixelHSL);
// The order of the lines in this header has no effect on the dispatcher. A kernel's index comes
// from place(n) in its record, and MP_RecordsNameTheDrivers compares the records with the driver
// list passed to it, not with these declarations.
MP_KERNEL_DRIVER(MP_calcPixelHueShift);
MP_KERNEL_DRIVER(MP_calcPixelHueExpose);
MP_KERNEL_DRIVER(MP_calcPixelVignette);
MP_KERNEL_DRIVER(MP_calcPixelCenterLight);
MP_KERNEL_DRIVER(MP_calcPixelTiltColor);
MP_KERNEL_DRIVER(MP_calcPixelTiltGamma);
MP_KERNEL_DRIVER(MP_calcPixelBWcorrection);
MP_KERNEL_DRIVER(MP_calcPixelHistogramEqualize);
MP_KERNEL_DRIVER(MP_calcPixelWhitebalance);
MP_KERNEL_DRIVER(MP_calcPixelGradationLagrange);
MP_KERNEL_DRIVER(MP_calcPixelAdjustLuminance);
// An unsigned short spans 0..65535, exactly the computed entries of the 16-bit-indexed tables in
// MP_math.h, so a buffer value can index them without scaling or a bounds check. Values calculated
// from it need a clamp first.
MP_KERNEL_DRIVER(MP_calcPixelColorGradation);
MP_KERNEL_DRIVER(MP_calcPixelDynamicLuminance);
MP_KERNEL_DRIVER(MP_calcPixelBleachBypass);
MP_KERNEL_DRIVER(MP_calcPixelLightTuner);
MP_KERNEL_DRIVER(MP_calcPixelAddReflector);
MP_KERNEL_DRIVER(MP_calcPixelUnderWater);
MP_KERNEL_DRIVER(MP_calcPixelColorSolarize);
MP_KERNEL_DRIVER(MP_calcPixelGreyscale);
MP_KERNEL_DRIVER(MP_calcPixelColorFilter);
MP_KERNEL_DRIVER(MP_calcPixelNegative);
MP_KERNEL_DRIVER(MP_calcPixelGammaColor);
MP_KERNEL_DRIVER(MP_calcPixelSigmoidColor);
MP_KERNEL_DRIVER(MP_calcPixelSepia);
MP_KERNEL_DRIVER(MP_calcPixelColorBalance);
MP_KERNEL_DRIVER(MP_calcPixelColorExchange);
MP_KERNEL_DRIVER(MP_calcPixelColorPalette);
MP_KERNEL_DRIVER(MP_calcPixelColorSpectrum);
// If a definition differs from its declaration only in the return type, the compiler rejects it.
// If its parameter list differs, C++ takes it as a separate overload: the file compiles, and the
// declared driver stays undefined until the linker asks for it.
MP_KERNEL_DRIVER(MP_calcPixelColorSpaceConversion);
MP_KERNEL_DRIVER(MP_calcPixelBlackWhite);
MP_KERNEL_DRIVER(MP_calcPixelPsycho);
MP_KERNEL_DRIVER(MP_calcPixelSoftContrast);
MP_KERNEL_DRIVER(MP_calcPixelSoftDetail);
MP_KERNEL_DRIVER(MP_calcPixelSoftContour);
MP_KERNEL_DRIVER(MP_calcPixelSoftBorderlight);
MP_KERNEL_DRIVER(MP_calcPixelpercentbwpoint);
MP_KERNEL_DRIVER(MP_calcPixelRedEyes);
MP_KERNEL_DRIVER(MP_calcPixelStyleIndianSummer);
MP_KERNEL_DRIVER(MP_calcPixelStyleButtercream);
MP_KERNEL_DRIVER(MP_calcPixelStyleHolga);
MP_KERNEL_DRIVER(MP_calcPixelStyleOrton);
MP_KERNEL_DRIVER(MP_calcPixelStyleLomo);
MP_KERNEL_DRIVER(MP_calcPixelStyleDragan);
MP_KERNEL_DRIVER(MP_calcPixelStyleLithPrint);
MP_KERNEL_DRIVER(MP_calcPixelStyleInfrared);
MP_KERNEL_DRIVER(MP_calcPixelStyleHighKey);
MP_KERNEL_DRIVER(MP_calcPixelStyleLowKey);
MP_KERNEL_DRIVER(MP_calcPixelStyleCross);

// ---- Noise reduction and smoothing (27) ----
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseAverage);
// Width and height arrive unsigned, and mixing them with int makes the whole expression unsigned.
// A position left of the image then wraps instead of going negative: 2u - 5 is 4294967293. Convert
// them to int before subtracting a radius or clamping with MP_iclamp.
MP_KERNEL_DRIVER(MP_calcPixelSubDeNoiseAverage);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseMedian);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseGapfill);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseVariance);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseMinMax);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseIterative);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseHD);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseLumHD);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseLumClassHD);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseLumIterHD);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseLumUHD);
MP_KERNEL_DRIVER(MP_calcPixelChannelSmooth);
// The groups of this header are not the family tables. MP_kernelinfo_table.h hands out fifteen
// tables against the eight groups here, so look for a driver's record by its name rather than by
// the heading it stands under.
MP_KERNEL_DRIVER(MP_calcPixelImageSmooth);
MP_KERNEL_DRIVER(MP_calcPixelGaussSmooth);
MP_KERNEL_DRIVER(MP_calcPixelColorClouds);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseBanding);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseColor);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseFlatten);
MP_KERNEL_DRIVER(MP_calcPixelDeNoiseRecover);
MP_KERNEL_DRIVER(MP_calcPixelColorSmooth);
MP_KERNEL_DRIVER(MP_calcPixelSkySmooth);
MP_KERNEL_DRIVER(MP_calcPixelGradientSoften);
MP_KERNEL_DRIVER(MP_calcPixelRemoveArtifacts);
MP_KERNEL_DRIVER(MP_calcPixelErode);
MP_KERNEL_DRIVER(MP_calcPixelDilate);
MP_KERNEL_DRIVER(MP_calcPixelDoppler);

// ---- Sharpening and local contrast (16) ----
MP_KERNEL_DRIVER(MP_calcPixelEnhance);
// A declaration is enough for the compile-time comparison in MP_RecordsNameTheDrivers, because a
// function's address is a constant even before its body exists. A record in a linked table does
// use that address, so the driver must then be defined even if nobody ever runs it.
MP_KERNEL_DRIVER(MP_calcPixelColorEnhance);
MP_KERNEL_DRIVER(MP_calcPixelArtworkEnhance);
MP_KERNEL_DRIVER(MP_calcPixelVeilingGlare);
MP_KERNEL_DRIVER(MP_calcPixelLocalContrast);
MP_KERNEL_DRIVER(MP_calcPixelLocalContour);
MP_KERNEL_DRIVER(MP_calcPixelColorContrast);
MP_KERNEL_DRIVER(MP_calcPixelSharpen);
MP_KERNEL_DRIVER(MP_calcPixelHDSharpen);
MP_KERNEL_DRIVER(MP_calcPixelHDLumSharpen);
MP_KERNEL_DRIVER(MP_calcPixelUHDLumSharpen);
MP_KERNEL_DRIVER(MP_calcPixelSubSharpen);
MP_KERNEL_DRIVER(MP_calcPixelGradientHDSharpen);
MP_KERNEL_DRIVER(MP_calcPixelDirSharpen);
MP_KERNEL_DRIVER(MP_calcPixelGradientSharpen);
MP_KERNEL_DRIVER(MP_calcPixelKernelSharpen);

// ---- Light and painterly effects (43) ----
MP_KERNEL_DRIVER(MP_calcPixelOilpaint);
// The int result reports only success or a failed allocation. A caller that ignores it cannot tell
// a finished destination from one that was left without a result.
MP_KERNEL_DRIVER(MP_calcPixelLightPaint);
MP_KERNEL_DRIVER(MP_calcPixelComicPaint);
MP_KERNEL_DRIVER(MP_calcPixelPencilPaint);
MP_KERNEL_DRIVER(MP_calcPixelColorPencilPaint);
MP_KERNEL_DRIVER(MP_calcPixelGaussAura);
MP_KERNEL_DRIVER(MP_calcPixelImageBloom);
MP_KERNEL_DRIVER(MP_calcPixelNeonLight);
MP_KERNEL_DRIVER(MP_calcPixelFlash);
MP_KERNEL_DRIVER(MP_calcPixelPosterize);
MP_KERNEL_DRIVER(MP_calcPixelWaxPaint);
MP_KERNEL_DRIVER(MP_calcPixelKirlian);
MP_KERNEL_DRIVER(MP_calcPixelFire);
MP_KERNEL_DRIVER(MP_calcPixelSmoke);
MP_KERNEL_DRIVER(MP_calcPixelSoftKirlian);
MP_KERNEL_DRIVER(MP_calcPixelFluidKirlian);
MP_KERNEL_DRIVER(MP_calcPixelSoftRelief);
MP_KERNEL_DRIVER(MP_calcPixelOelbild);
MP_KERNEL_DRIVER(MP_calcPixelPaintbrush);
MP_KERNEL_DRIVER(MP_calcPixelChalkPaint);
MP_KERNEL_DRIVER(MP_calcPixelPlastics);
MP_KERNEL_DRIVER(MP_calcPixelMandelbrot);
MP_KERNEL_DRIVER(MP_calcPixelC64);
MP_KERNEL_DRIVER(MP_calcPixelHalftone);
MP_KERNEL_DRIVER(MP_calcPixelPainting);
MP_KERNEL_DRIVER(MP_calcPixelBubble);
MP_KERNEL_DRIVER(MP_calcPixelSinCity);
MP_KERNEL_DRIVER(MP_calcPixelInvSinCity);
MP_KERNEL_DRIVER(MP_calcPixelStars);
MP_KERNEL_DRIVER(MP_calcPixelMoon);
MP_KERNEL_DRIVER(MP_calcPixelCubify);
MP_KERNEL_DRIVER(MP_calcPixelLensFlare);
MP_KERNEL_DRIVER(MP_calcPixelLensGlow);
MP_KERNEL_DRIVER(MP_calcPixelRain);
MP_KERNEL_DRIVER(MP_calcPixelHatching);
MP_KERNEL_DRIVER(MP_calcPixelRegenbogen);
MP_KERNEL_DRIVER(MP_calcPixelPolarLight);
MP_KERNEL_DRIVER(MP_calcPixelPopart);
MP_KERNEL_DRIVER(MP_calcPixelSoftRGBContrast);
MP_KERNEL_DRIVER(MP_calcPixelDitherFS);
MP_KERNEL_DRIVER(MP_calcPixelPolygonize);
MP_KERNEL_DRIVER(MP_calcPixelFotoMosaik);
MP_KERNEL_DRIVER(MP_calcPixelThemeMosaik);

// ---- Texture, frame and geometry effects (49) ----
MP_KERNEL_DRIVER(MP_calcPixelLensCorrection);
// Since the destination may be the source buffer, writing one pixel can destroy input that a later
// pixel still needs. A driver that reads other positions than the one it writes therefore has to
// work from a copy, and that copy is the kind of working buffer whose failed allocation gives -1.
MP_KERNEL_DRIVER(MP_calcPixelChromaticMove);
MP_KERNEL_DRIVER(MP_calcPixelFocus);
MP_KERNEL_DRIVER(MP_calcPixelBokehBlur);
MP_KERNEL_DRIVER(MP_calcPixelBokehLight);
MP_KERNEL_DRIVER(MP_calcPixelTiltShift);
MP_KERNEL_DRIVER(MP_calcPixelTiltFog);
MP_KERNEL_DRIVER(MP_calcPixelAirbag);
MP_KERNEL_DRIVER(MP_calcPixelRotate);
MP_KERNEL_DRIVER(MP_calcPixelAddFrame);
MP_KERNEL_DRIVER(MP_calcPixelPerspective);
MP_KERNEL_DRIVER(MP_calcPixelHorizon);
MP_KERNEL_DRIVER(MP_calcPixelHorMirror);
MP_KERNEL_DRIVER(MP_calcPixelVerMirror);
MP_KERNEL_DRIVER(MP_calcPixelTwirl);
MP_KERNEL_DRIVER(MP_calcPixelMagnet);
MP_KERNEL_DRIVER(MP_calcPixelWarp);
MP_KERNEL_DRIVER(MP_calcPixelDirBlur);
MP_KERNEL_DRIVER(MP_calcPixelRadialBlur);
MP_KERNEL_DRIVER(MP_calcPixelWaveDistort);
MP_KERNEL_DRIVER(MP_calcPixelBorder);
MP_KERNEL_DRIVER(MP_calcPixelReflection);
MP_KERNEL_DRIVER(MP_calcPixelGlasStruct);
MP_KERNEL_DRIVER(MP_calcPixelLightBorder);
MP_KERNEL_DRIVER(MP_calcPixelFaultExposure);
MP_KERNEL_DRIVER(MP_calcPixelStructureTone);
MP_KERNEL_DRIVER(MP_calcPixelStructureDust);
MP_KERNEL_DRIVER(MP_calcPixelStructureLight);
MP_KERNEL_DRIVER(MP_calcPixelStructureGlow);
MP_KERNEL_DRIVER(MP_calcPixelStructureSpot);
MP_KERNEL_DRIVER(MP_calcPixelStructureFirework);
MP_KERNEL_DRIVER(MP_calcPixelStructureDouble);
MP_KERNEL_DRIVER(MP_calcPixelStructureFilmframe);
MP_KERNEL_DRIVER(MP_calcPixelStructureProjection);
MP_KERNEL_DRIVER(MP_calcPixelStructureVignette);
// C++ accepts the same declaration twice, so a driver entered in two groups would compile without
// a message. The counts in the headings, 247 in all, help to notice it; adjust the heading when
// adding or removing a line.
MP_KERNEL_DRIVER(MP_calcPixelStructureCloth);
MP_KERNEL_DRIVER(MP_calcPixelStructureLinen);
MP_KERNEL_DRIVER(MP_calcPixelStructureCrack);
MP_KERNEL_DRIVER(MP_calcPixelStructureStone);
MP_KERNEL_DRIVER(MP_calcPixelStructurePaper);
MP_KERNEL_DRIVER(MP_calcPixelStructureMetal);
MP_KERNEL_DRIVER(MP_calcPixelStructureWave);
MP_KERNEL_DRIVER(MP_calcPixelStructurePuzzle);
MP_KERNEL_DRIVER(MP_calcPixelFlags);
MP_KERNEL_DRIVER(MP_calcPixelMotiv);
MP_KERNEL_DRIVER(MP_calcPixelHWMotiv);
MP_KERNEL_DRIVER(MP_calcPixelSnow);
MP_KERNEL_DRIVER(MP_calcPixelAirBubbles);
MP_KERNEL_DRIVER(MP_calcPixelSoapBubbles);

// ---- Tone mapping (12) ----
MP_KERNEL_DRIVER(MP_calcPixelTMmeandiff);
MP_KERNEL_DRIVER(MP_calcPixelTMmeanlog);
MP_KERNEL_DRIVER(MP_calcPixelTMmeanlin);
MP_KERNEL_DRIVER(MP_calcPixelTMmeanexp);
MP_KERNEL_DRIVER(MP_calcPixelTMfattal);
MP_KERNEL_DRIVER(MP_calcPixelTMgradlum);
MP_KERNEL_DRIVER(MP_calcPixelTMconstgradlum);
MP_KERNEL_DRIVER(MP_calcPixelTMsigmoid);
MP_KERNEL_DRIVER(MP_calcPixelTMlummeangrad);
MP_KERNEL_DRIVER(MP_calcPixelTMintense);
MP_KERNEL_DRIVER(MP_calcPixelRetinex);
MP_KERNEL_DRIVER(MP_calcPixelLumRetinex);

// ---- HDR weight maps and focus stacking (24) ----
MP_KERNEL_DRIVER(MP_calcPixelHDRaverage);
// These drivers share the signature of the image effects and so receive one source and one
// destination per call. Anything else a computation needs, such as results from an earlier image,
// has to come through params or through state kept outside the arguments.
MP_KERNEL_DRIVER(MP_calcPixelFastHDRentropy);
MP_KERNEL_DRIVER(MP_calcPixelFastHDRdistance);
MP_KERNEL_DRIVER(MP_calcPixelFastHDRrgrbgb);
MP_KERNEL_DRIVER(MP_calcPixelHDRlumentropy);
MP_KERNEL_DRIVER(MP_calcPixelHDRlumrgb);
MP_KERNEL_DRIVER(MP_calcPixelHDRlinear);
MP_KERNEL_DRIVER(MP_calcPixelHDRloglinear);
MP_KERNEL_DRIVER(MP_calcPixelHDRquadriclinear);
MP_KERNEL_DRIVER(MP_calcPixelHDRsatlig);
MP_KERNEL_DRIVER(MP_calcPixelFastHDRabsdist);
MP_KERNEL_DRIVER(MP_calcPixelHDRdetail);
MP_KERNEL_DRIVER(MP_calcPixelHDRrgbdetail);
MP_KERNEL_DRIVER(MP_calcPixelFastHDRrgbabsdist);
MP_KERNEL_DRIVER(MP_calcPixelFastHDRmaxentropy);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstacklin);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstacklum);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstackrgb);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstackvar);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstackmse);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstackmce);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstackpyramidmse);
MP_KERNEL_DRIVER(MP_calcPixelHDRfocusstackpyramidmce);
MP_KERNEL_DRIVER(MP_calcPixelHDRlinBlurHorVer);

// ---- RAW development (1) ----
MP_KERNEL_DRIVER(MP_calcPixelRAWGeometry);
