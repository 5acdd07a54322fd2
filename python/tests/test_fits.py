"""Fits agree with numpy.polyfit as far as the normal equations' conditioning
allows, and the centred fit keeps offset abscissae usable."""
import warnings

import numpy as np
import pytest

import orvane
from conftest import same_bits

EPS = np.finfo(float).eps


def rms(values):
    return float(np.sqrt(np.mean(np.square(values))))


@pytest.mark.parametrize("n, degree", [(3, 2), (10, 2), (50, 1), (50, 3), (200, 5), (100000, 2)])
@pytest.mark.parametrize("lo, hi", [(-1.0, 1.0), (0.0, 4.0), (-3.0, 10.0)])
def test_against_numpy_polyfit(n, degree, lo, hi):
    rng = np.random.default_rng(n + degree)
    t = np.sort(rng.uniform(lo, hi, n))
    v = np.polyval(rng.standard_normal(degree + 1), t) + 0.01 * rng.standard_normal(n)
    ours = orvane.polyfit(t, v, degree)
    theirs = np.polyfit(t, v, degree)
    # The normal equations square the condition number of the matrix of
    # powers; their coefficients are good to about cond^2 * eps.
    cond = np.linalg.cond(np.vander(t, degree + 1))
    scale = np.abs(theirs).max()
    assert np.abs(ours - theirs).max() <= 50 * cond**2 * EPS * scale
    assert rms(np.polyval(ours, t) - v) <= rms(np.polyval(theirs, t) - v) * (1 + 1e-6)


YEARS = np.arange(1990.0, 2021.0)
_S = (YEARS - 2005.0) / 15.0
SERIES = (1 + 0.5 * _S - 0.8 * _S**2 + 0.6 * _S**3
          + 0.04 * np.random.default_rng(1990).standard_normal(YEARS.size))


def test_offset_abscissae_warn_and_centre():
    with pytest.warns(orvane.ConditioningWarning, match=r"about 6\.\de\+12; polyfit\(\.\.\., center=True\)"):
        plain = orvane.polyfit(YEARS, SERIES, 3)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        fit = orvane.polyfit(YEARS, SERIES, 3, center=True)
        orvane.polyfit(YEARS, SERIES, 2)  # enough digits left at degree 2
        orvane.polyfit(YEARS - 2005, SERIES, 3)
    assert isinstance(fit, orvane.MappedPolynomial)
    assert (fit.c, fit.h) == (2005.0, 15.0)
    reference = rms(np.polynomial.Polynomial.fit(YEARS, SERIES, 3)(YEARS) - SERIES)
    assert rms(fit(YEARS) - SERIES) <= reference * (1 + 1e-9)
    assert rms(orvane.polyval(plain, YEARS) - SERIES) > 1.05 * reference  # digits lost
    # The centred coefficients are those of the library's fit in s, and
    # evaluation is VPolyVal at s.
    s = (YEARS - 2005.0) / 15.0
    assert same_bits(fit.coef, orvane.polyfit(s, SERIES, 3))
    assert same_bits(orvane.polyval(fit, YEARS), orvane.polyval(fit.coef, s))


def test_small_cases():
    assert same_bits(orvane.polyfit([0.0, 1.0, 2.0], [1.0, 3.0, 7.0], 2), [1.0, 1.0, 1.0])
    assert np.allclose(orvane.polyfit([0.0, 1.0, 2.0, 3.0], [1.0, 3.0, 5.0, 7.0], 1), [2.0, 1.0])
    assert orvane.polyfit([1.0, 2.0, 6.0], [1.0, 2.0, 6.0], 0)[0] == 3.0
    one = orvane.polyfit([5.0], [4.0], 0, center=True)  # a single point maps with h = 1
    assert (one.c, one.h) == (5.0, 1.0) and same_bits(one([7.0]), [4.0])
    t = np.array([0.0, 1.0, 2.0])
    assert orvane.polyfit(t, [1.0, 3.0, 7.0], 2, out=t) is t and same_bits(t, [1.0, 1.0, 1.0])
