"""polyfit, polyval and solve on numpy's terms, the exceptions' numpy
kinship and round trips, and the faults the ctypes package had."""
import importlib.metadata
import pathlib
import pickle
import warnings

import numpy as np
import pytest

import orvane
from conftest import filled, same_bits

RankWarning = getattr(getattr(np, "exceptions", np), "RankWarning")


def one_by_one_fits(x, y, deg):
    return np.stack([orvane.polyfit(x, np.ascontiguousarray(y[:, k]), deg)
                     for k in range(y.shape[1])], axis=1)


@pytest.mark.parametrize("m, k, deg", [(10, 1, 2), (10, 37, 2), (3, 5, 2), (7, 9, 0),
                                       (50, 20, 5), (6, 200, 1)])
@pytest.mark.parametrize("order", "CF")
def test_polyfit_series_are_each_the_library_s_fit(m, k, deg, order):
    rng = np.random.default_rng(m * k + deg)
    x = np.sort(rng.uniform(-3, 4, m))
    y = np.array(rng.standard_normal((m, k)) * 10.0 ** rng.integers(-3, 4, (m, k)), order=order)
    p = orvane.polyfit(x, y, deg)
    assert p.shape == (deg + 1, k) and same_bits(p, one_by_one_fits(x, y, deg))
    assert np.allclose(p, np.polyfit(x, y, deg), rtol=1e-6, atol=1e-9 * np.abs(y).max())
    out = np.full((deg + 1, k), np.nan)
    assert orvane.polyfit(x, y, deg, out=out) is out and same_bits(out, p)
    fit = orvane.polyfit(x, y, deg, center=True)
    s = (x - fit.c) / fit.h
    assert same_bits(fit.coef, one_by_one_fits(s, y, deg))


def test_polyfit_of_no_series_still_checks_the_degree():
    assert orvane.polyfit([1.0, 2.0], np.empty((2, 0)), 1).shape == (2, 0)
    with pytest.raises(orvane.DegreeError):
        orvane.polyfit([1.0, 2.0], np.empty((2, 0)), 2)


def test_polyval_takes_scalars_and_any_shape():
    p = np.array([2.0, -1.0, 0.5])
    x = filled((3, 4, 5), 7, specials=False)
    got = orvane.polyval(p, x)
    assert got.shape == x.shape
    assert same_bits(got.ravel(), orvane.polyval(p, x.ravel()))
    assert same_bits(orvane.polyval(p, x[:, ::2, 1:]), orvane.polyval(p, x[:, ::2, 1:].copy()))
    scalar = orvane.polyval(p, 3.0)
    assert isinstance(scalar, np.float64) and scalar == 15.5
    out = np.empty_like(x)
    assert orvane.polyval(p, x, out=out) is out and same_bits(out, got)
    assert orvane.polyval(p, x, out=x) is x and same_bits(x, got)


@pytest.mark.parametrize("a_shape, b_shape", [
    ((4, 4), (4,)), ((4, 4), (4, 3)), ((2, 3, 3), (2, 3)), ((2, 3, 3), (1, 3, 2)),
    ((2, 3, 3), (2, 3, 5)), ((5, 1, 2, 2), (5, 3, 2, 4)), ((2, 2), (0, 2, 1)), ((0, 0), (0,))])
@pytest.mark.parametrize("transpose", [False, True])
def test_solve_stacks_are_each_lsolve_s(a_shape, b_shape, transpose):
    rng = np.random.default_rng(len(a_shape) * 10 + len(b_shape))
    a = rng.standard_normal(a_shape) + 3 * np.eye(a_shape[-1])
    b = rng.standard_normal(b_shape)
    x = orvane.solve(a, b, transpose)
    assert x.shape == np.linalg.solve(a, b).shape
    m = a_shape[-1]
    vectors = b.ndim == a.ndim - 1
    stack = np.broadcast_shapes(a.shape[:-2], b.shape[:-1] if vectors else b.shape[:-2])
    for index in np.ndindex(*stack):
        ai = np.broadcast_to(a, stack + (m, m))[index]
        bi = np.broadcast_to(b, stack + ((m,) if vectors else (m, b.shape[-1])))[index]
        for kk in range(1 if vectors else bi.shape[-1]):
            col = bi if vectors else bi[:, kk]
            want = np.array(col, dtype=float)
            orvane.routines.LSolve(b"T" if transpose else b"N", np.asfortranarray(ai).ravel("K"),
                                   m, want)
            got = x[index] if vectors else x[index][:, kk]
            assert same_bits(got, want)
    if m:
        assert np.allclose(x, np.linalg.solve(np.swapaxes(a, -1, -2) if transpose else a, b))


def test_solve_refusals_leave_out_alone():
    a = np.stack([np.eye(2), np.zeros((2, 2))])
    out = np.full((2, 2), 7.0)
    with pytest.raises(np.linalg.LinAlgError) as caught:
        orvane.solve(a, np.ones((2, 2)), out=out)
    assert type(caught.value) is orvane.SingularError
    assert (out == 7.0).all()
    b = np.ones(2)
    with pytest.raises(orvane.SingularError):
        orvane.solve(np.zeros((2, 2)), b, out=b)
    assert (b == 1.0).all()


@pytest.mark.parametrize("cls", [orvane.FlagError, orvane.SameArrayError, orvane.DegreeError,
                                 orvane.DimensionError, orvane.SingularError,
                                 orvane.WorkMemoryError])
def test_exceptions_survive_a_round_trip(cls):
    e = cls("Matrix is singular or bad scaled !") if cls is orvane.WorkMemoryError else cls()
    back = pickle.loads(pickle.dumps(e))
    assert back == e and type(back) is cls and str(back) == str(e) and hash(back) == hash(e)
    assert back.code == cls.code and back.caption == "DLL_Error"


def test_exceptions_carry_the_message_table_texts():
    texts = {cls: cls.text for cls in (orvane.FlagError, orvane.SameArrayError,
                                       orvane.DegreeError, orvane.DimensionError,
                                       orvane.SingularError)}
    # resources/messages.h, the one table, as the library reads it.
    table = (pathlib.Path(__file__).resolve().parents[2] / "resources" / "messages.h").read_text()
    for cls, text in texts.items():
        assert f'X({cls.code}, ' in table and f'"{text}"' in table
    try:
        orvane.polyfit([1.0], [1.0], 1)
    except orvane.DegreeError as e:
        assert str(e) == texts[orvane.DegreeError] and e.args == (str(e),)


def test_refusal_in_a_process_pool_arrives_as_itself():
    from concurrent.futures import ProcessPoolExecutor
    with ProcessPoolExecutor(2) as pool:
        fine = pool.submit(orvane.solve, np.eye(2), [1.0, 2.0])
        refused = pool.submit(orvane.solve, np.zeros((2, 2)), [1.0, 2.0])
        assert same_bits(fine.result(), [1.0, 2.0])
        with pytest.raises(orvane.SingularError) as caught:
            refused.result()
        assert caught.value == orvane.SingularError()
        # The pool still works.
        assert pool.submit(orvane.vprod, [1.0], [2.0]).result() == 2.0


def test_rank_warning_where_the_data_cannot_determine_the_fit():
    cases = [([1, 1, 1, 2], [1, 2, 3, 4], 2), ([1, 1, 2, 2], [1, 2, 3, 4], 2),
             ([3.0, 3.0], [1.0, 2.0], 1), ([0.0, -0.0, 1.0], [1.0, 2.0, 3.0], 2)]
    for x, y, deg in cases:
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            try:
                orvane.polyfit(x, y, deg)
            except orvane.SingularError:
                pass
        assert [w.category for w in caught] == [RankWarning], (x, deg)
    # NaNs determine nothing; more coefficients than 64 count by sorting.
    for x, deg, warns in (([1.0, 2.0, 3.0, np.nan], 2, False), ([1.0, 2.0, np.nan, np.nan], 2, True),
                          (np.linspace(-1.0, 1.0, 100), 70, False),
                          (np.repeat(np.linspace(-1.0, 1.0, 35), 3), 70, True)):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            try:
                orvane.polyfit(x, np.ones(len(x)), deg)
            except orvane.SingularError:
                pass
        assert (RankWarning in [w.category for w in caught]) == warns, (x, deg)


def test_center_at_the_ends_of_the_double_range():
    big = np.finfo(float).max
    for x in ([-big, big], [big / 2, big], [-big, -big / 4, 0.0, big]):
        fit = orvane.polyfit(x, [1.0, 2.0] + [3.0] * (len(x) - 2), 1, center=True)
        assert np.isfinite(fit.c) and np.isfinite(fit.h) and fit.h > 0
        assert np.isfinite(fit.coef).all()
        s = (np.asarray(x) - fit.c) / fit.h
        assert np.abs(s).max() <= 1.0 + 4 * np.finfo(float).eps
        assert same_bits(fit(x), orvane.polyval(fit.coef, s))
    fit = orvane.polyfit([0.0, 1.0, 2.0], [1.0, 3.0, 7.0], 2, center=True)
    with pytest.raises(TypeError, match="to_polynomial"):
        np.polyval(fit, 1.0)
    assert np.allclose(fit.to_polynomial()(np.array([0.5, 3.0])), [1.75, 13.0])
    assert pickle.loads(pickle.dumps(fit)) == fit


def test_degree_must_be_an_integer():
    for bad in (1.5, "2", True, np.True_, 2.0):
        with pytest.raises(TypeError):
            orvane.polyfit([0.0, 1.0, 2.0], [1.0, 2.0, 3.0], bad)
    assert same_bits(orvane.polyfit([0.0, 1.0, 2.0], [1.0, 3.0, 7.0], np.int64(2)), [1.0, 1.0, 1.0])


def test_masked_arrays_are_refused():
    x = np.ma.masked_array([0.0, 1.0, 2.0], mask=[False, True, False])
    for request in (lambda: orvane.polyfit(x, x, 1), lambda: orvane.polyval([1.0], x),
                    lambda: orvane.vprod(x, x), lambda: orvane.solve(np.eye(3), x),
                    lambda: orvane.vcpy([1.0, 2.0, 3.0], out=x)):
        with pytest.raises(TypeError, match="mask"):
            request()


def test_out_naming_an_operand_gets_the_in_place_result():
    x0, y0 = np.array([1.0, 2.0, 3.0]), np.array([10.0, 20.0, 30.0])
    x, y = x0.copy(), y0.copy()
    assert same_bits(orvane.vsum(x, y, out=x), [11.0, 22.0, 33.0]) and same_bits(y, y0)
    x, y = x0.copy(), y0.copy()
    assert same_bits(orvane.vsum(x, y, 2.0, out=y), [12.0, 24.0, 36.0])
    a0, b0 = np.array([[1.0, 2.0], [3.0, 4.0]]), np.array([[10.0, 20.0], [30.0, 40.0]])
    for transpose in (False, True):
        want = orvane.msum(a0, b0, 1.0, transpose)
        a, b = a0.copy(), b0.copy()
        assert same_bits(orvane.msum(a, b, 1.0, transpose, out=a), want) and same_bits(b, b0)
        a, b = a0.copy(), b0.copy()
        assert same_bits(orvane.msum(a, b, 1.0, transpose, out=b), want)
    # Partial overlaps get what copies of the operands give.
    v = np.arange(1.0, 7.0)
    want = orvane.vsin(v[:5].copy())
    assert same_bits(orvane.vsin(v[:5], out=v[1:]), want)
    m = np.arange(12.0).reshape(3, 4)
    want = orvane.mcpy(m[:, :3].copy(), 2.0, True)
    out = np.empty((4, 3))[:3, :3]
    big = np.arange(16.0)
    dest = big[1:10].reshape(3, 3)
    src = big[:9].reshape(3, 3)
    want = orvane.mcpy(src.copy(), 2.0)
    assert same_bits(orvane.mcpy(src, 2.0, out=dest), want)


def test_version_metadata_and_namespace():
    assert orvane.__version__ == importlib.metadata.version("orvane")
    assert importlib.metadata.metadata("orvane")["License"] == "BSD-3-Clause"
    package = pathlib.Path(orvane.__file__).parent
    assert (package / "py.typed").is_file()
    public = set(dir(orvane))
    assert {"np", "math", "call", "ptr", "library", "library_path"}.isdisjoint(public)
    assert public == set(orvane.__all__)
    for name in orvane.__all__:
        assert hasattr(orvane, name), name


def test_docstrings_run_as_doctests():
    import doctest
    result = doctest.testmod(orvane, optionflags=doctest.NORMALIZE_WHITESPACE,
                             extraglobs={"np": np})
    assert result.failed == 0 and result.attempted > 20
    for name in ("polyfit", "polyval", "solve"):
        doc = getattr(orvane, name).__doc__
        for section in ("Parameters", "Returns", "Raises", "Examples"):
            if name != "polyval" or section != "Raises":
                assert section in doc, (name, section)
